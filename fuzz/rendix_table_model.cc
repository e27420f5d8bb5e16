#include "fuzz/rendix_table_model.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "consoleio/fixed_format.h"
#include "consoleio/number_syntax.h"
#include "rendix/extended.h"
#include "rendix/rate_search.h"

namespace fuzz {

namespace {

using rendix::Extended;

constexpr std::size_t kRowLimit = 1024;
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The scan's multiplications per row before the model takes the program's
// search instead: only terms below 100 years with a huge ratio cost more.
// From 100 years on no valid row does (the scan costs about 1000 * years *
// (ratio^(1/years) - 1), below 45,000 for every ratio the bound allows).
constexpr std::int64_t kScanBudget = 50000;

// The rates a run has already worked out, as mutated inputs often repeat a
// row: the last few, by their values.
class RateCache {
 public:
  const ModelRateResult* Find(double sum, std::int32_t years,
                              double final_value) const {
    for (const Entry& entry : entries_) {
      if (entry.used && entry.sum == sum && entry.years == years &&
          entry.final_value == final_value) {
        return &entry.result;
      }
    }
    return nullptr;
  }

  void Add(double sum, std::int32_t years, double final_value,
           const ModelRateResult& result) {
    entries_[next_] = {true, sum, years, final_value, result};
    next_ = (next_ + 1) % entries_.size();
  }

 private:
  struct Entry {
    bool used = false;
    double sum = 0;
    std::int32_t years = 0;
    double final_value = 0;
    ModelRateResult result;
  };
  std::array<Entry, 8> entries_{};
  std::size_t next_ = 0;
};

// The rate for valid values, from the scan where it is affordable.
ModelRateResult RateOf(double sum, std::int32_t years, double final_value,
                       RateCache& cache) {
  if (const ModelRateResult* known = cache.Find(sum, years, final_value)) {
    return *known;
  }
  ModelRateResult rate = TableModelRate(sum, years, final_value, kScanBudget);
  if (rate.costly) {
    const rendix::RateSearchResult searched =
        rendix::SearchRate(sum, years, final_value);
    rate.bound_too_large = searched.bound_too_large;
    rate.percent = searched.percent;
  }
  cache.Add(sum, years, final_value, rate);
  return rate;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// "...", with nothing but doubled quotes inside, stands for its inside.
std::string_view Inside(std::string_view field) {
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
    return field;
  }
  const std::string_view inside = field.substr(1, field.size() - 2);
  std::size_t run = 0;  // quotes in a row
  for (char c : inside) {
    if (c == '"') {
      ++run;
    } else if (run % 2 != 0) {
      return field;
    } else {
      run = 0;
    }
  }
  return run % 2 == 0 ? inside : field;
}

// "1.000,5": digits grouped by points in threes, then a comma.
bool Grouped(std::string_view field) {
  std::string_view body = field;
  if (!body.empty() && (body[0] == '+' || body[0] == '-'))
    body.remove_prefix(1);
  const std::size_t comma = body.find(',');
  if (comma == std::string_view::npos) return false;
  std::string_view whole = body.substr(0, comma);
  std::size_t groups = 0;
  for (;;) {
    const std::size_t point = whole.find('.');
    const std::string_view group = whole.substr(0, point);
    const std::size_t size = group.size();
    if (groups == 0 ? (size < 1 || size > 3) : size != 3) return false;
    for (char c : group) {
      if (c < '0' || c > '9') return false;
    }
    ++groups;
    if (point == std::string_view::npos) break;
    whole.remove_prefix(point + 1);
  }
  return groups >= 2;
}

std::string Pointed(std::string_view field) {
  const bool grouped = Grouped(field);
  std::string text;
  for (char c : field) {
    if (c == '.' && grouped) continue;
    text.push_back(c == ',' ? '.' : c);
  }
  return text;
}

bool IsNumber(std::string_view field) {
  const std::string text = Pointed(field);
  return consoleio::ParseReal(text).status != consoleio::RealStatus::kInvalid ||
         consoleio::ParseInteger(text).has_value();
}

// The rows of one run, in order, with what carries from row to row.
class RowModel {
 public:
  explicit RowModel(TableRun& run) : run_(run) {}

  // Appends the row as written back, without its line end.
  void Row(std::string_view row) {
    if (row.size() > kRowLimit) {
      header_possible_ = false;
      Invalid("Zeile zu lang");
      return;
    }
    const char separator = Cut(row);
    run_.output += row;
    if (fields_.empty()) return;
    run_.output += separator;
    bool header = header_possible_;
    header_possible_ = false;
    for (std::string_view field : fields_) header = header && !IsNumber(field);
    if (header) {
      run_.output += "Zins";
    } else if (fields_.size() != 3) {
      Invalid(fields_.size() < 3 ? "zu wenige Felder" : "zu viele Felder");
    } else {
      Values(separator);
    }
  }

 private:
  void Invalid(std::string_view what) {
    run_.output += "ungueltig: ";
    run_.output += what;
    run_.all_valid = false;
  }

  // Marks the bytes outside quotes in outside_ and picks the separator
  // from them.
  char MarkQuotes(std::string_view row) {
    outside_.assign(row.size(), 0);
    bool quoted = false;
    std::array<bool, 256> seen{};  // bytes outside quotes, by value
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i] == '"') {
        quoted = !quoted;
      } else if (!quoted) {
        outside_[i] = 1;
        seen[static_cast<unsigned char>(row[i])] = true;
      }
    }
    for (char separator : {';', '\t', ' ', ','}) {
      if (seen[static_cast<unsigned char>(separator)]) return separator;
    }
    return ' ';
  }

  // Cuts the row into fields_ at `separator` outside quotes, trailing empty
  // fields dropped. Returns the separator.
  char Cut(std::string_view row) {
    const char separator = MarkQuotes(row);
    const bool each = separator == ';' || separator == ',';
    fields_.clear();
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= row.size(); ++i) {
      const bool cut =
          i == row.size() ||
          (outside_[i] != 0 && (each ? row[i] == separator : IsSpace(row[i])));
      if (!cut) continue;
      std::string_view field = row.substr(begin, i - begin);
      begin = i + 1;
      while (!field.empty() && IsSpace(field.front())) field.remove_prefix(1);
      while (!field.empty() && IsSpace(field.back())) field.remove_suffix(1);
      if (each || !field.empty()) fields_.push_back(Inside(field));
    }
    while (!fields_.empty() && fields_.back().empty()) fields_.pop_back();
    return separator;
  }

  // The decimal mark of the three values. In a ',' row it is the comma as
  // soon as one value has it, since each value there keeps its own mark.
  char MarkOfValues(char separator) const {
    if (separator == ',') {
      for (int i = 0; i < 3; ++i) {
        if (Grouped(fields_[i]) ||
            fields_[i].find(',') != std::string_view::npos) {
          return ',';
        }
      }
      return '.';
    }
    for (int i = 0; i < 3; ++i) {
      if (Grouped(fields_[i])) return ',';
      const std::size_t mark = fields_[i].find_first_of(",.");
      if (mark != std::string_view::npos) return fields_[i][mark];
    }
    return separator == ';' ? ',' : '.';
  }

  // The value `i` as the console writes it, or a text that is no number
  // when it has the mark that is not the row's (outside ',' rows).
  std::string Value(int i, char mark, char separator) const {
    if (separator == ',') return Pointed(fields_[i]);
    const bool foreign = Grouped(fields_[i])
                             ? mark == '.'
                             : fields_[i].find(mark == ',' ? '.' : ',') !=
                                   std::string_view::npos;
    return foreign ? "no number" : Pointed(fields_[i]);
  }

  // The field for the three values of fields_.
  void Values(char separator) {
    const char mark = MarkOfValues(separator);
    const consoleio::RealParse sum =
        consoleio::ParseReal(Value(0, mark, separator));
    if (sum.status != consoleio::RealStatus::kValue || !(sum.value > 0)) {
      return Invalid("Summe");
    }
    const std::optional<std::int32_t> years =
        consoleio::ParseInteger(Value(1, mark, separator));
    if (!years || *years < 1) return Invalid("Laufzeit");
    const consoleio::RealParse final_value =
        consoleio::ParseReal(Value(2, mark, separator));
    if (final_value.status != consoleio::RealStatus::kValue ||
        !(final_value.value > sum.value)) {
      return Invalid("Endwert");
    }
    const ModelRateResult rate =
        RateOf(sum.value, *years, final_value.value, cache_);
    if (rate.bound_too_large) return Invalid("Endwert zu gross");
    std::string text = consoleio::FormatFixed(rate.percent, 0, 1);
    if (mark == ',') {
      for (char& c : text) {
        if (c == '.') c = ',';
      }
      if (separator == ',') text = "\"" + text + "\"";
    }
    run_.output += text;
  }

  TableRun& run_;
  bool header_possible_ = true;
  std::vector<char> outside_;  // 1 where a byte is outside quotes
  std::vector<std::string_view> fields_;
  RateCache cache_;
};

}  // namespace

ModelRateResult TableModelRate(double investment, std::int32_t years,
                               double expected_value, std::int64_t budget) {
  const Extended expected = Extended::FromDouble(expected_value);
  const Extended principal = Extended::FromDouble(investment);
  const std::optional<std::int64_t> highest =
      ((expected / principal - Extended::FromInteger(1)) *
       Extended::FromInteger(1000))
          .RoundToInt64();
  ModelRateResult result;
  if (!highest) {
    result.bound_too_large = true;
    return result;
  }
  // Every candidate below the rate grows for the whole term, so the scan
  // costs about (rate in permille) * years; too costly ones are not begun.
  const double permille =
      1000 * std::expm1(std::log(expected_value / investment) / years);
  if ((permille + 2) * years > static_cast<double>(budget)) {
    result.costly = true;
    return result;
  }
  double best_distance = (expected - principal).ToDouble();
  std::int64_t cost = 0;
  for (std::int64_t i = 0; i <= *highest; ++i) {
    const Extended factor =
        Extended::FromInteger(i) / Extended::FromInteger(1000) +
        Extended::FromInteger(1);
    double value = investment;
    bool decided = false;
    for (std::int32_t year = 0; year < years; ++year) {
      if (++cost > 2 * budget) {
        result.costly = true;
        return result;
      }
      const double next = (factor * Extended::FromDouble(value)).ToDouble();
      const bool settled = next == value || std::isinf(next);
      value = next;
      if (settled) break;
      // Past the final value by the best distance or more, the value can
      // only go further: neither this candidate nor a later one is nearer.
      if (value >= expected_value &&
          !((Extended::FromDouble(value) - expected) < best_distance)) {
        decided = true;
        break;
      }
    }
    if (decided) break;
    const Extended distance = (expected - Extended::FromDouble(value)).Abs();
    if (distance < best_distance) {
      best_distance = distance.ToDouble();
      result.percent =
          (Extended::FromInteger(i) / Extended::FromInteger(10)).ToDouble();
    }
    if (value >= expected_value) break;
  }
  return result;
}

TableRun ExpectedTableRun(std::string_view input) {
  input = input.substr(0, input.find('\x1A'));
  TableRun run;
  run.output.reserve(2 * input.size() + 64);
  RowModel rows(run);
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
    if (first && row.starts_with(kBom)) {
      run.output += kBom;
      row.remove_prefix(kBom.size());
    }
    first = false;
    rows.Row(row);
    run.output += "\r\n";
    ++run.rows;
  }
  return run;
}

}  // namespace fuzz
