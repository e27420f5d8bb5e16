#include "rendix/table_row.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "consoleio/number_syntax.h"
#include "rendix/investment_inputs.h"
#include "rendix/rate_search.h"
#include "rendix/rate_text.h"

namespace rendix {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
  while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
  return field;
}

// Calls `take` with every field of `row`, trimmed, in order.
template <typename Take>
void ForEachField(std::string_view row, char separator, Take take) {
  if (separator == ';') {
    for (;;) {
      std::size_t end = row.find(';');
      take(Trimmed(row.substr(0, end)));
      if (end == std::string_view::npos) return;
      row.remove_prefix(end + 1);
    }
  }
  for (;;) {
    row = Trimmed(row);
    if (row.empty()) return;
    std::size_t end = std::min(row.find(' '), row.find('\t'));
    take(row.substr(0, end));
    if (end == std::string_view::npos) return;
    row.remove_prefix(end);
  }
}

char SeparatorOf(std::string_view row) {
  if (row.find(';') != std::string_view::npos) return ';';
  return row.find('\t') != std::string_view::npos ? '\t' : ' ';
}

// The field with a decimal comma turned into the console's point.
std::string WithPoint(std::string_view field) {
  std::string text(field);
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

bool ReadsAsNumber(std::string_view field) {
  return consoleio::ParseReal(WithPoint(field)).status !=
         consoleio::RealStatus::kInvalid;
}

char DecimalMarkOf(const RowFields& fields) {
  for (std::string_view value : fields.values) {
    std::size_t mark = value.find_first_of(",.");
    if (mark != std::string_view::npos) return value[mark];
  }
  return fields.separator == ';' ? ',' : '.';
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
  ForEachField(row, fields.separator, [&fields](std::string_view field) {
    if (fields.count < fields.values.size())
      fields.values[fields.count] = field;
    ++fields.count;
  });
  return fields;
}

bool IsHeaderRow(std::string_view row) {
  bool any_field = false;
  bool any_number = false;
  ForEachField(row, SeparatorOf(row), [&](std::string_view field) {
    any_field = true;
    any_number = any_number || ReadsAsNumber(field);
  });
  return any_field && !any_number;
}

RowResult EvaluateRow(const RowFields& fields) {
  if (fields.count < 3) return Invalid("ungueltig: zu wenige Felder");
  if (fields.count > 3) return Invalid("ungueltig: zu viele Felder");
  const char mark = DecimalMarkOf(fields);
  const char foreign_mark = mark == ',' ? '.' : ',';
  for (std::size_t i = 0; i < fields.values.size(); ++i) {
    if (fields.values[i].find(foreign_mark) != std::string_view::npos) {
      return Invalid(kInvalidValue[i]);
    }
  }
  InputCheck check =
      CheckInputs(WithPoint(fields.values[0]), WithPoint(fields.values[1]),
                  WithPoint(fields.values[2]));
  if (auto* problem = std::get_if<InputProblem>(&check)) {
    return Invalid(problem->name);
  }
  const InvestmentInputs& inputs = std::get<InvestmentInputs>(check);
  RateSearchResult rate =
      SearchRate(inputs.investment, inputs.years, inputs.expected_value);
  if (rate.bound_too_large) return Invalid("ungueltig: Endwert zu gross");
  return {.rate = RateText(rate.percent, mark), .error = {}};
}

}  // namespace rendix
