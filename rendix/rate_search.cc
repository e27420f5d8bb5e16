#include "rendix/rate_search.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>

#include "rendix/compound_bounds.h"
#include "rendix/nearest_candidate.h"
#include "rendix/rate_guess.h"

namespace rendix {

namespace {

// The yearly growth factor of a candidate: i / 1000 rounded, then the sum
// with 1 rounded.
template <typename X>
X GrowthFactor(std::int64_t rate_permille) {
  return X::FromInteger(rate_permille) / X::FromInteger(1000) +
         X::FromInteger(1);
}

// How far a value has grown: the running value after `years_done` years,
// and whether further years can still change it.
struct Growth {
  double value;
  std::int32_t years_done = 0;
  bool settled = false;
};

// Years grown at a time between the checks of GrowUntil: the value may run
// that far past the threshold, which changes no comparison with it. The
// fewer the checks, the nearer a year comes to its multiplication and its
// rounding alone (three instructions with the native type).
constexpr std::int32_t kYearsPerCheck = 128;

// With fewer years left, growing exactly is cheaper than the bounds.
constexpr std::int32_t kFewestYearsForBounds = 64;

// Grows `growth` by `factor` up to `stop` years in all, or until the running
// value reaches `threshold`; a growth stopped that way can be continued later
// with a higher threshold or a later stop. At the end of the term, `years`,
// it settles.
//
// The growth also settles at a fixed point: once a year leaves the value as
// it was (a factor of exactly 1, a subnormal value too small to grow,
// infinity), every further year does the same. As the value never falls, a
// block of years that leaves it as it was began at one; a fixed point met
// within a block shows so in the next. With a factor of at least 1.001 a
// normal value grows by that much each year, so a value that neither
// settles nor reaches the threshold runs out of range within about 1.5
// million years.
template <typename X>
void GrowUntil(const X& factor, std::int32_t years, std::int32_t stop,
               Growth& growth, double threshold) {
  auto year = [&](double value) { return X::MultiplyToDouble(factor, value); };
  auto four_years = [&](double value) { return year(year(year(year(value)))); };
  while (!growth.settled && growth.value < threshold &&
         growth.years_done < stop) {
    std::int32_t steps = std::min(kYearsPerCheck, stop - growth.years_done);
    double value = growth.value;
    std::int32_t left = steps;
    for (; left >= 16; left -= 16) {  // sixteen at a time, for speed
      value = four_years(four_years(four_years(four_years(value))));
    }
    for (; left > 0; --left) value = year(value);
    growth.settled = value == growth.value;
    growth.value = value;
    growth.years_done += steps;
  }
  if (growth.years_done >= years) growth.settled = true;
}

// The compound values of the candidates that the search asks for, each grown
// only as far as a question needs, and not at all where the bounds of
// rendix/compound_bounds.h answer it: first from logarithms (cheap for any
// term), then from powers (narrower), and only then year by year. The search
// asks for some candidates more than once, with other thresholds (the
// bisections end where the next step begins), so the last few are kept and
// continued, not begun again. A sequence for NearestCandidateIn.
template <typename X>
class CandidateValues {
 public:
  CandidateValues(double investment, std::int32_t years, double expected_value,
                  SearchWork& work)
      : years_(years),
        investment_(investment),
        expected_value_(expected_value),
        work_(work) {}

  // Whether the candidate's compound value reaches the expected value.
  bool Reaches(std::int64_t candidate) {
    Entry& entry = Find(candidate);
    Standing standing = Judge(entry, expected_value_);
    if (standing == Standing::kOpen) standing = Grow(entry, expected_value_);
    return standing == Standing::kReached;
  }

  // The candidate's compound value, or a value that it does not fall below
  // and that lies at least `beyond` past the expected value.
  double ValueOf(std::int64_t candidate, double beyond) {
    const double threshold = ThresholdBeyond<X>(expected_value_, beyond);
    Entry& entry = Find(candidate);
    Standing standing = Judge(entry, threshold);
    if (standing == Standing::kOpen) standing = Grow(entry, threshold);
    if (standing == Standing::kReached) {
      return std::max(entry.growth.value, threshold);
    }
    // Below the threshold it takes the value itself.
    const std::int32_t before = entry.growth.years_done;
    GrowUntil(entry.factor, years_, years_, entry.growth, threshold);
    work_.years_grown += entry.growth.years_done - before;
    return entry.growth.value;
  }

  // Where the first candidate that reaches the expected value should lie:
  // the rate r with (1 + r)^years = expected_value / investment, from
  // approximate logarithms. Only a starting point; any value will do.
  std::int64_t GuessReaching() const {
    const double log_ratio =
        ApproximateLog(expected_value_) - ApproximateLog(investment_);
    const double permille = 1000 * ApproximateExpm1(log_ratio / years_);
    if (!(permille < 0x1p62)) return std::int64_t{1} << 62;
    if (!(permille > 0)) return 1;
    return static_cast<std::int64_t>(permille) + 1;
  }

  // Bounds on the candidate's compound value at the end of the term.
  ValueBounds BoundsOf(std::int64_t candidate) {
    Entry& entry = Find(candidate);
    const std::int32_t years_left = years_ - entry.growth.years_done;
    if (!entry.growth.settled && years_left < kFewestYearsForBounds) {
      const std::int32_t before = entry.growth.years_done;
      GrowUntil(entry.factor, years_, years_, entry.growth,
                std::numeric_limits<double>::infinity());
      work_.years_grown += entry.growth.years_done - before;
    }
    if (entry.growth.settled) return {entry.growth.value, entry.growth.value};
    return PowerBounds(entry);
  }

  // From a subnormal value the bounds are wide; grown exactly until it is
  // normal, they are narrow again. True when that changed the bounds.
  bool Narrow(std::int64_t candidate) {
    Entry& entry = Find(candidate);
    Growth& growth = entry.growth;
    if (growth.settled || growth.value >= kSmallestNormal ||
        years_ - growth.years_done < kFewestYearsForBounds) {
      return false;
    }
    const std::int32_t before = growth.years_done;
    GrowUntil(entry.factor, years_, years_, growth, kSmallestNormal);
    work_.years_grown += growth.years_done - before;
    return true;
  }

  // The candidate's compound value against a threshold, from bounds alone.
  Standing Against(std::int64_t candidate, double threshold) {
    return Judge(Find(candidate), threshold);
  }

 private:
  struct Entry {
    std::int64_t candidate = -1;
    X factor;
    FactorBounds factor_bounds{1, 1};
    // LogGrowthBounds of the factor, once it is asked for.
    std::optional<ValueBounds> log_growth;
    Growth growth{0.0};
    // BoundsAfter from the growth after `bounds_years_done` years, kept
    // while the growth stays there.
    ValueBounds bounds{0, 0};
    std::int32_t bounds_years_done = -1;
  };

  Entry& Find(std::int64_t candidate) {
    for (Entry& entry : entries_) {
      if (entry.candidate == candidate) return entry;
    }
    ++work_.candidates;
    Entry& fresh = entries_[next_];
    next_ = (next_ + 1) % kKept;
    X factor = GrowthFactor<X>(candidate);
    fresh = {candidate, factor, BoundFactor(factor), std::nullopt,
             Growth{investment_}};
    // A factor of exactly 1 (candidate 0) leaves the investment as it is.
    fresh.growth.settled = candidate == 0;
    return fresh;
  }

  // Grows the entry until its standing against `threshold` is known, and
  // returns it; below the threshold, the growth may stop before the end of
  // the term. Where many years are left, half of them at a time, judged
  // again in between: the bounds narrow with the years that remain, so a
  // threshold just outside them is decided before the end of the term.
  Standing Grow(Entry& entry, double threshold) {
    Growth& growth = entry.growth;
    for (;;) {
      if (growth.value >= threshold) return Standing::kReached;
      if (growth.settled) return Standing::kBelow;
      const std::int32_t before = growth.years_done;
      const std::int32_t years_left = years_ - before;
      std::int32_t stop = years_;
      if (years_left >= 2 * kFewestYearsForBounds) {
        if (before > 0) {
          const Standing standing = Judge(entry, threshold);
          if (standing != Standing::kOpen) return standing;
        }
        stop = before + years_left / 2;
      }
      GrowUntil(entry.factor, years_, stop, growth, threshold);
      work_.years_grown += growth.years_done - before;
    }
  }

  ValueBounds PowerBounds(Entry& entry) {
    if (entry.bounds_years_done != entry.growth.years_done) {
      ++work_.power_bounds;
      entry.bounds = BoundsAfter(entry.growth.value, entry.factor_bounds,
                                 years_ - entry.growth.years_done);
      entry.bounds_years_done = entry.growth.years_done;
    }
    return entry.bounds;
  }

  // The standing at the end of the term, from the running value and the
  // bounds on the years still to come; open where they do not decide it.
  Standing Judge(Entry& entry, double threshold) {
    const Growth& growth = entry.growth;
    if (growth.value >= threshold) return Standing::kReached;
    if (growth.settled) return Standing::kBelow;
    std::int32_t years_left = years_ - growth.years_done;
    if (years_left < kFewestYearsForBounds) return Standing::kOpen;
    ++work_.log_bounds;
    if (threshold != log_threshold_for_) {
      log_threshold_ = LogThresholdBounds(threshold);
      log_threshold_for_ = threshold;
    }
    if (!entry.log_growth)
      entry.log_growth = LogGrowthBounds(entry.factor_bounds);
    Standing standing = StandingFromLogarithms(growth.value, *entry.log_growth,
                                               years_left, log_threshold_);
    if (standing != Standing::kOpen) return standing;
    ValueBounds bounds = PowerBounds(entry);
    if (bounds.lower >= threshold) return Standing::kReached;
    if (bounds.upper < threshold) return Standing::kBelow;
    return Standing::kOpen;
  }

  static constexpr double kSmallestNormal = std::numeric_limits<double>::min();
  static constexpr std::size_t kKept = 4;
  const std::int32_t years_;
  const double investment_;
  const double expected_value_;
  SearchWork& work_;
  // The logarithm's bounds of the threshold last judged.
  double log_threshold_for_ = 0;
  ValueBounds log_threshold_{0, 0};
  Entry entries_[kKept];
  std::size_t next_ = 0;
};

}  // namespace

template <typename X>
double CompoundValueWith(std::int64_t rate_permille, std::int32_t years,
                         double principal) {
  Growth growth{principal};
  GrowUntil(GrowthFactor<X>(rate_permille), years, years, growth,
            std::numeric_limits<double>::infinity());
  return growth.value;
}

template <typename X>
RateSearchResult SearchRateWith(double investment, std::int32_t years,
                                double expected_value, SearchWork* work) {
  const X exact_expected = X::FromDouble(expected_value);
  const X bound =
      (exact_expected / X::FromDouble(investment) - X::FromInteger(1)) *
      X::FromInteger(1000);
  std::optional<std::int64_t> highest_permille = bound.RoundToInt64();
  if (!highest_permille) return {.bound_too_large = true, .percent = 0.0};

  SearchWork ignored;
  CandidateValues<X> values(investment, years, expected_value,
                            work != nullptr ? *work : ignored);
  std::int64_t chosen =
      NearestCandidateIn<X>(expected_value, *highest_permille, values);
  return {.bound_too_large = false,
          .percent = (X::FromInteger(chosen) / X::FromInteger(10)).ToDouble()};
}

double CompoundValue(std::int64_t rate_permille, std::int32_t years,
                     double principal) {
  return CompoundValueWith<Extended>(rate_permille, years, principal);
}

RateSearchResult SearchRate(double investment, std::int32_t years,
                            double expected_value) {
  return SearchRateWith<Extended>(investment, years, expected_value);
}

template double CompoundValueWith<EmulatedExtended>(std::int64_t, std::int32_t,
                                                    double);
template double CompoundValueWith<NativeExtended>(std::int64_t, std::int32_t,
                                                  double);
template RateSearchResult SearchRateWith<EmulatedExtended>(double, std::int32_t,
                                                           double, SearchWork*);
template RateSearchResult SearchRateWith<NativeExtended>(double, std::int32_t,
                                                         double, SearchWork*);

}  // namespace rendix
