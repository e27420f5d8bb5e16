#include "rendix/table_row.h"

#include <optional>
#include <utility>
#include <variant>

#include "consoleio/number_syntax.h"
#include "rendix/investment_inputs.h"
#include "rendix/rate_search.h"
#include "rendix/rate_text.h"

namespace rendix {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
  return field;
}

// What a field stands for: a field that opens and closes with a quote and
// holds no other quote than doubled ones stands for what is between them.
// A "" inside is left as it is, since no number holds a quote.
std::string_view Unquoted(std::string_view field) {
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
    return field;
  }
  const std::string_view inner = field.substr(1, field.size() - 2);
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '"') continue;
    if (i + 1 == inner.size() || inner[i + 1] != '"') return field;
    ++i;
  }
  return inner;
}

// The separator of `row`, from its bytes outside quotes.
char SeparatorOf(std::string_view row) {
  bool quoted = false;
  bool tab = false;
  bool blank = false;
  bool comma = false;
  for (char c : row) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == ';') return ';';
      tab = tab || c == '\t';
      blank = blank || c == ' ';
      comma = comma || c == ',';
    }
  }
  if (tab) return '\t';
  if (blank || !comma) return ' ';
  return ',';
}

// Calls `take` with every field of `row`, trimmed, with its quotes, in order.
template <typename Take>
void ForEachField(std::string_view row, char separator, Take take) {
  bool quoted = false;
  if (separator == ';' || separator == ',') {
    std::size_t start = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i] == '"') {
        quoted = !quoted;
      } else if (!quoted && row[i] == separator) {
        take(Trimmed(row.substr(start, i - start)));
        start = i + 1;
      }
    }
    take(Trimmed(row.substr(start)));
    return;
  }
  std::size_t i = 0;
  for (;;) {
    while (i < row.size() && IsBlank(row[i])) ++i;
    if (i == row.size()) return;
    const std::size_t start = i;
    while (i < row.size() && (quoted || !IsBlank(row[i]))) {
      if (row[i] == '"') quoted = !quoted;
      ++i;
    }
    take(row.substr(start, i - start));
  }
}

// True for a number with a decimal comma whose integer part is grouped by
// thousands separators: a sign or none, one to three digits, then groups of
// a point and three digits, then the comma ("1.000,50", "-12.345.678,9").
bool IsGroupedByThousands(std::string_view value) {
  std::size_t i = 0;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  const std::size_t first_digit = i;
  while (i < value.size() && IsDigit(value[i])) ++i;
  if (i == first_digit || i - first_digit > 3) return false;
  std::size_t groups = 0;
  while (i + 3 < value.size() && value[i] == '.' && IsDigit(value[i + 1]) &&
         IsDigit(value[i + 2]) && IsDigit(value[i + 3])) {
    i += 4;
    ++groups;
  }
  return groups > 0 && i < value.size() && value[i] == ',';
}

// The field written as the console writes numbers: thousands separators
// dropped, a decimal comma turned into the point.
std::string PointText(std::string_view value, bool grouped) {
  std::string text;
  text.reserve(value.size());
  for (char c : value) {
    if (grouped && c == '.') continue;
    text.push_back(c == ',' ? '.' : c);
  }
  return text;
}

// The decimal mark of a field, or 0 when it has none.
char MarkOf(std::string_view value, bool grouped) {
  if (grouped) return ',';
  const std::size_t mark = value.find_first_of(",.");
  return mark == std::string_view::npos ? '\0' : value[mark];
}

// Whether a field reads as a number on its own, hexadecimal terms included.
bool ReadsAsNumber(std::string_view value) {
  const std::string text = PointText(value, IsGroupedByThousands(value));
  return consoleio::ParseReal(text).status != consoleio::RealStatus::kInvalid ||
         consoleio::ParseInteger(text).has_value();
}

// The error texts, constant so that no row costs an allocation for them, in
// the order of the row's values and of InputName.
constexpr std::string_view kInvalidValue[] = {
    "ungueltig: Summe", "ungueltig: Laufzeit", "ungueltig: Endwert"};
static_assert(static_cast<int>(InputName::kFinalValue) == 2);

RowResult Invalid(std::string_view error) {
  return {.rate = {}, .error = error};
}

RowResult Invalid(InputName name) {
  return Invalid(kInvalidValue[static_cast<int>(name)]);
}

}  // namespace

RowFields SplitRow(std::string_view row) {
  RowFields fields;
  fields.separator = SeparatorOf(row);
  std::size_t index = 0;
  ForEachField(row, fields.separator, [&](std::string_view field) {
    const std::string_view value = Unquoted(field);
    if (index < fields.values.size()) fields.values[index] = value;
    ++index;
    if (!value.empty()) fields.count = index;
  });
  return fields;
}

bool IsHeaderRow(std::string_view row) {
  bool any_field = false;
  bool any_number = false;
  ForEachField(row, SeparatorOf(row), [&](std::string_view field) {
    const std::string_view value = Unquoted(field);
    any_field = any_field || !value.empty();
    any_number = any_number || ReadsAsNumber(value);
  });
  return any_field && !any_number;
}

RowResult EvaluateRow(const RowFields& fields) {
  if (fields.count < 3) return Invalid("ungueltig: zu wenige Felder");
  if (fields.count > 3) return Invalid("ungueltig: zu viele Felder");
  std::array<bool, 3> grouped{};
  char mark = '\0';
  bool any_comma = false;
  for (std::size_t i = 0; i < fields.values.size(); ++i) {
    grouped[i] = IsGroupedByThousands(fields.values[i]);
    const char field_mark = MarkOf(fields.values[i], grouped[i]);
    if (mark == '\0') mark = field_mark;
    any_comma = any_comma || field_mark == ',';
  }
  if (mark == '\0') mark = fields.separator == ';' ? ',' : '.';
  // In a ',' row a comma can stand only inside quotes, where the user put it
  // on purpose, while the unquoted numbers take the point: each field keeps
  // its own mark, and the rate takes the comma if any of them has it.
  const bool own_marks = fields.separator == ',';
  if (own_marks) mark = any_comma ? ',' : '.';
  const char foreign_mark = mark == ',' ? '.' : ',';
  // A field with the foreign mark becomes a text that is no number, so that
  // the values are still checked in their order.
  std::array<std::string, 3> texts;
  for (std::size_t i = 0; i < fields.values.size(); ++i) {
    const bool foreign =
        !own_marks &&
        (grouped[i] ? mark != ','
                    : fields.values[i].find(foreign_mark) != std::string::npos);
    texts[i] =
        foreign ? std::string(1, ',') : PointText(fields.values[i], grouped[i]);
  }
  InputCheck check = CheckInputs(texts[0], texts[1], texts[2]);
  if (auto* problem = std::get_if<InputProblem>(&check)) {
    return Invalid(problem->name);
  }
  const InvestmentInputs& inputs = std::get<InvestmentInputs>(check);
  RateSearchResult rate =
      SearchRate(inputs.investment, inputs.years, inputs.expected_value);
  if (rate.bound_too_large) return Invalid("ungueltig: Endwert zu gross");
  std::string text = RateText(rate.percent, mark);
  // A comma in a ',' row is kept from the separator by quotes.
  if (fields.separator == ',' && mark == ',') text = '"' + text + '"';
  return {.rate = std::move(text), .error = {}};
}

}  // namespace rendix
