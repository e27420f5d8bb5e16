#include "fuzz/rendix_table_model.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "consoleio/fixed_format.h"
#include "consoleio/number_syntax.h"
#include "fuzz/rendix_model_rate.h"
#include "rendix/rate_search.h"

namespace fuzz {

namespace {

constexpr std::size_t kRowLimit = 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of a row: cut at every ';' when it has one, else the runs of
// bytes other than blanks and tabs; blanks and tabs around a field dropped.
std::vector<std::string_view> Fields(std::string_view row, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= row.size(); ++i) {
    const bool end = i == row.size();
    if (separator == ';' && (end || row[i] == ';')) {
      std::string_view field = row.substr(start, i - start);
      while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
      while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
      fields.push_back(field);
      start = i + 1;
    } else if (separator != ';' && (end || IsBlank(row[i]))) {
      if (i > start) fields.push_back(row.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

std::string Pointed(std::string_view field) {
  std::string text(field);
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return text;
}

bool IsNumber(std::string_view field) {
  return consoleio::ParseReal(Pointed(field)).status !=
         consoleio::RealStatus::kInvalid;
}

// The field for three values, or nothing when they are valid.
std::string ValuesField(const std::vector<std::string_view>& fields,
                        char separator, bool& valid) {
  valid = false;
  char mark = separator == ';' ? ',' : '.';
  std::string joined;
  for (std::string_view field : fields) joined += field;
  for (char c : joined) {
    if (c == ',' || c == '.') {
      mark = c;
      break;
    }
  }
  const char* const names[] = {"Summe", "Laufzeit", "Endwert"};
  for (int i = 0; i < 3; ++i) {
    if (fields[i].find(mark == ',' ? '.' : ',') != std::string_view::npos) {
      return std::string("ungueltig: ") + names[i];
    }
  }
  consoleio::RealParse sum = consoleio::ParseReal(Pointed(fields[0]));
  if (sum.status != consoleio::RealStatus::kValue || !(sum.value > 0)) {
    return "ungueltig: Summe";
  }
  std::optional<std::int32_t> years =
      consoleio::ParseInteger(Pointed(fields[1]));
  if (!years || *years < 1) return "ungueltig: Laufzeit";
  consoleio::RealParse final_value = consoleio::ParseReal(Pointed(fields[2]));
  if (final_value.status != consoleio::RealStatus::kValue ||
      !(final_value.value > sum.value)) {
    return "ungueltig: Endwert";
  }
  rendix::RateSearchResult rate =
      ModelRate(sum.value, *years, final_value.value);
  if (rate.bound_too_large) return "ungueltig: Endwert zu gross";
  valid = true;
  std::string text = consoleio::FormatFixed(rate.percent, 0, 1);
  for (char& c : text) {
    if (c == '.') c = mark;
  }
  return text;
}

// The row as written back, without its line end.
std::string ExpectedRow(std::string_view row, bool first, bool& valid) {
  if (row.size() > kRowLimit) {
    valid = false;
    return "ungueltig: Zeile zu lang";
  }
  char separator = ' ';
  if (row.find(';') != std::string_view::npos) {
    separator = ';';
  } else if (row.find('\t') != std::string_view::npos) {
    separator = '\t';
  }
  std::vector<std::string_view> fields = Fields(row, separator);
  std::string field;
  valid = true;
  bool header = first && !fields.empty();
  for (std::string_view value : fields) header = header && !IsNumber(value);
  if (header) {
    field = "Zins";
  } else if (fields.size() != 3) {
    valid = false;
    field = fields.size() < 3 ? "ungueltig: zu wenige Felder"
                              : "ungueltig: zu viele Felder";
  } else {
    field = ValuesField(fields, separator, valid);
  }
  if (row.empty()) return field;
  return std::string(row) + separator + field;
}

}  // namespace

TableRun ExpectedTableRun(std::string_view input) {
  input = input.substr(0, input.find('\x1A'));
  TableRun run;
  bool first = true;
  while (!input.empty()) {
    std::size_t end = input.find_first_of("\r\n");
    std::string_view row = input.substr(0, end);
    if (end == std::string_view::npos) {
      input = {};
    } else {
      std::size_t line_end = input.substr(end).starts_with("\r\n") ? 2 : 1;
      input.remove_prefix(end + line_end);
    }
    bool valid = true;
    run.output += ExpectedRow(row, first, valid) + "\r\n";
    run.all_valid = run.all_valid && valid;
    first = false;
  }
  return run;
}

}  // namespace fuzz
