#include "fuzz/rendix_table_model.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <vector>

#include "consoleio/fixed_format.h"
#include "fuzz/reader_model.h"
#include "rendix/extended.h"
#include "rendix/rate_search.h"

namespace fuzz {

namespace {

using rendix::Extended;

constexpr std::size_t kRowLimit = 1024;
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The multiplications per row before the model takes the program's search
// instead. The few candidates that decide a rate cost a few times the term
// in years, so only terms of many thousand years, with a final value that
// they take that long to reach, cost more.
constexpr std::int64_t kBracketBudget = 100000;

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
  ModelRateResult rate =
      BracketModelRate(sum, years, final_value, kBracketBudget);
  if (rate.costly) {
    const rendix::RateSearchResult searched =
        rendix::SearchRate(sum, years, final_value);
    rate.bound_too_large = searched.bound_too_large;
    rate.percent = searched.percent;
    rate.tenths = -1;  // not the model's own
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

// The values are read by the checker's own reading of the console's number
// syntax (fuzz/reader_model.h), so that they share no code with the table
// mode's and cost no traced calls into it.
bool IsNumber(std::string_view field) {
  const std::string text = Pointed(field);
  return RealTokenValue(text).kind != RealToken::kInvalid ||
         IntegerTokenValue(text).has_value();
}

// Up to here the double nearest to tenths / 10 lies within 1/128 of it, so
// its text with one decimal is the tenths' own digits.
constexpr std::int64_t kOwnDigitsBelow = 1'000'000'000'000'000;

// The rate as the console writes it, with one decimal and a point.
std::string RateText(const ModelRateResult& rate) {
  if (rate.tenths < 0 || rate.tenths >= kOwnDigitsBelow) {
    return consoleio::FormatFixed(rate.percent, 0, 1);
  }
  std::array<char, 24> digits{};
  const std::to_chars_result whole = std::to_chars(
      digits.data(), digits.data() + digits.size(), rate.tenths / 10);
  std::string text(digits.data(), whole.ptr);
  text += '.';
  text += static_cast<char>('0' + rate.tenths % 10);
  return text;
}

// The rows of one run, in order, with what carries from row to row.
class RowModel {
 public:
  explicit RowModel(TableRun& run) : run_(run) { fields_.reserve(8); }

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
    std::fill_n(outside_.begin(), row.size(), 0);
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
    const RealToken sum = RealTokenValue(Value(0, mark, separator));
    if (sum.kind != RealToken::kValue || !(sum.value > 0)) {
      return Invalid("Summe");
    }
    const std::optional<std::int32_t> years =
        IntegerTokenValue(Value(1, mark, separator));
    if (!years || *years < 1) return Invalid("Laufzeit");
    const RealToken final_value = RealTokenValue(Value(2, mark, separator));
    if (final_value.kind != RealToken::kValue ||
        !(final_value.value > sum.value)) {
      return Invalid("Endwert");
    }
    const ModelRateResult rate =
        RateOf(sum.value, *years, final_value.value, cache_);
    if (rate.bound_too_large) return Invalid("Endwert zu gross");
    std::string text = RateText(rate);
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
  // 1 where a byte of the row is outside quotes; longer rows are not cut.
  std::array<char, kRowLimit> outside_{};
  std::vector<std::string_view> fields_;
  RateCache cache_;
};

// The highest candidate in permille, (E / I - 1) * 1000 rounded, or none
// when that does not fit in 64 bits.
std::optional<std::int64_t> HighestCandidate(const Extended& principal,
                                             const Extended& expected) {
  return ((expected / principal - Extended::FromInteger(1)) *
          Extended::FromInteger(1000))
      .RoundToInt64();
}

}  // namespace

ModelRateResult TableModelRate(double investment, std::int32_t years,
                               double expected_value, std::int64_t budget) {
  const Extended expected = Extended::FromDouble(expected_value);
  const Extended principal = Extended::FromDouble(investment);
  const std::optional<std::int64_t> highest =
      HighestCandidate(principal, expected);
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
      result.tenths = i;
    }
    if (value >= expected_value) break;
  }
  return result;
}

// Why BracketModelRate gives the scan's result.
//
// Write V(i) for candidate i's value at the end of the term, d(i) for
// |E - V(i)| in the extended format and D(i) for d(i) rounded to double, as
// the scan stores its best distance. Stopping a candidate's growth at a year
// that changes nothing, or at infinity, leaves V(i) as it is. The scan's own
// two stops rest on V never falling as i grows (every step is a monotone
// rounding of a product with a factor that grows with i); so d and D never
// grow as i grows while V(i) < E. Let j be the first candidate with
// V(j) >= E (none up to the bound: take j = bound + 1) and m = j - 1;
// V(0) is the investment, below E, so m >= 0. The scan looks at 0 .. j and
// no further, and a stop while growing j only skips a j that is not nearer.
//
// Below E, the best distance after candidate i is D(i): it starts as D(0),
// and at i it is replaced by D(i) when d(i) < D(i - 1); when it is not,
// d(i) >= D(i - 1) gives D(i) >= D(i - 1), so D(i) = D(i - 1). The scan's
// candidate after m is therefore the last i <= m that replaced the best. Let
// g be the first candidate with D(g) = D(m): g replaced the best (d(g) <
// D(g - 1), else D(g) would be D(g - 1)), or g = 0, the start. After g, i
// replaces the best exactly when d(i) < D(m), a condition that once true
// stays true; so the last to replace it is m if d(m) < D(m), else g. At j,
// the scan takes j when d(j) < D(m). These three candidates and the test
// for g are what BracketModelRate grows; j and g are found by halving, as
// "V(i) >= E" and "D(i) <= D(m)" hold from some i on. So it rests on nothing
// the scan does not rest on, and as it costs a few terms' worth of
// multiplications instead of about j terms' worth, it needs the program's
// search for no row the fuzzer has made so far.
namespace {

// Candidates grown year by year, as the scan grows them, with a count of
// the multiplications.
class Growth {
 public:
  Growth(double investment, std::int32_t years, std::int64_t budget)
      : investment_(investment), years_(years), budget_(budget) {}

  // Candidate i's value, grown until the end of the term, a year that
  // changes nothing or gives infinity, or until `done(value)` says no
  // further year can matter (the value only grows). `done` must hold only
  // for values that reach the final value: the growth of the last candidate
  // that Reaches found reaching goes on from where that stopped.
  template <typename Done>
  double Value(std::int64_t i, Done done) {
    if (i != reached_) return Grow(i, investment_, 0, done).value;
    if (done(reached_.value)) return reached_.value;
    return Grow(i, reached_.value, reached_.years, done).value;
  }

  // Candidate i's value at the end of the term.
  double Final(std::int64_t i) {
    if (i == below_.candidate) return below_.value;
    return Grow(i, investment_, 0, [](double /*value*/) { return false; })
        .value;
  }

  // Whether candidate i reaches `expected_value` within the term. One that
  // does not has grown for the whole term, and Final takes its value from
  // here; one that does is kept for Value to go on with.
  bool Reaches(std::int64_t i, double expected_value) {
    const State state =
        Grow(i, investment_, 0, [&](double v) { return v >= expected_value; });
    (state.value >= expected_value ? reached_ : below_) = state;
    return state.value >= expected_value;
  }

  bool OverBudget() const { return cost_ > budget_; }

 private:
  // A candidate's value after so many years.
  struct State {
    std::int64_t candidate = -1;
    std::int32_t years = 0;
    double value = 0;
    bool operator==(std::int64_t i) const { return candidate == i; }
  };

  template <typename Done>
  State Grow(std::int64_t i, double value, std::int32_t year, Done done) {
    const Extended factor =
        Extended::FromInteger(i) / Extended::FromInteger(1000) +
        Extended::FromInteger(1);
    while (year < years_) {
      if (++cost_ > budget_) break;  // the result no longer counts
      const double next = (factor * Extended::FromDouble(value)).ToDouble();
      if (next == value) break;
      value = next;
      ++year;
      if (std::isinf(value) || done(value)) break;
    }
    return {i, year, value};
  }

  double investment_;
  std::int32_t years_;
  std::int64_t budget_;
  std::int64_t cost_ = 0;
  State below_;    // the last candidate found below the final value
  State reached_;  // the last candidate found reaching it
};

// The first i in (low, high] for which `holds` is true, given that it is
// false at `low`, true at `high` and never false again once true.
template <typename Holds>
std::int64_t FirstHolding(std::int64_t low, std::int64_t high, Holds holds) {
  while (high - low > 1) {
    const std::int64_t middle = low + (high - low) / 2;
    (holds(middle) ? high : low) = middle;
  }
  return high;
}

// The first candidate in [1, highest] that reaches the final value, or
// highest + 1 when none does. Starts from `guess` and widens the step until
// it has the first one between two candidates, so a good guess costs a few
// candidates.
template <typename Reaches>
std::int64_t FirstReaching(std::int64_t guess, std::int64_t highest,
                           Reaches reaches) {
  std::int64_t step = 1;
  if (reaches(guess)) {
    std::int64_t high = guess;
    for (;;) {
      const std::int64_t low = high > step ? high - step : 0;
      if (low == 0 || !reaches(low)) return FirstHolding(low, high, reaches);
      high = low;
      step = step > highest / 2 ? highest : 2 * step;
    }
  }
  std::int64_t low = guess;
  for (;;) {
    const std::int64_t high = highest - low > step ? low + step : highest;
    if (reaches(high)) return FirstHolding(low, high, reaches);
    if (high == highest) return highest + 1;
    low = high;
    step = step > highest / 2 ? highest : 2 * step;
  }
}

}  // namespace

ModelRateResult BracketModelRate(double investment, std::int32_t years,
                                 double expected_value, std::int64_t budget) {
  const Extended expected = Extended::FromDouble(expected_value);
  const Extended principal = Extended::FromDouble(investment);
  const std::optional<std::int64_t> highest =
      HighestCandidate(principal, expected);
  ModelRateResult result;
  if (!highest) {
    result.bound_too_large = true;
    return result;
  }
  if (*highest == 0) return result;  // candidate 0 alone
  Growth growth(investment, years, budget);
  // Where the compound rate lies, from logarithms: only a start for the
  // halving, which settles every candidate by growing it.
  const double permille =
      1000 * std::expm1(std::log(expected_value / investment) / years);
  const std::int64_t guess =
      permille >= static_cast<double>(*highest)
          ? *highest
          : std::max<std::int64_t>(1, static_cast<std::int64_t>(permille));
  const std::int64_t first = FirstReaching(
      guess, *highest,
      [&](std::int64_t i) { return growth.Reaches(i, expected_value); });
  const auto distance = [&](double value) {
    return (expected - Extended::FromDouble(value)).Abs();
  };
  const std::int64_t last_below = first - 1;
  const Extended below_distance = distance(growth.Final(last_below));
  const double best = below_distance.ToDouble();
  std::int64_t nearest = 0;
  bool first_nearer = false;
  if (first <= *highest) {
    const double value = growth.Value(first, [&](double v) {
      return !((Extended::FromDouble(v) - expected) < best);
    });
    first_nearer = distance(value) < best;
  }
  if (first_nearer) {
    nearest = first;
  } else if (below_distance < best || last_below == 0) {
    nearest = last_below;
  } else {
    // Where the candidates whose stored distance is `best` begin.
    const auto at_best = [&](std::int64_t i) {
      return !(best < distance(growth.Final(i)).ToDouble());
    };
    if (!at_best(last_below - 1)) {
      nearest = last_below;
    } else {
      nearest = at_best(0) ? 0 : FirstHolding(0, last_below - 1, at_best);
    }
  }
  if (growth.OverBudget()) {
    result.costly = true;
    return result;
  }
  result.percent =
      (Extended::FromInteger(nearest) / Extended::FromInteger(10)).ToDouble();
  result.tenths = nearest;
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
