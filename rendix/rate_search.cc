#include "rendix/rate_search.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>

#include "rendix/compound_bounds.h"
#include "rendix/nearest_candidate.h"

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

// Years grown at a time between the checks of Continue: the value may run
// that far past the threshold, which changes no comparison with it.
constexpr std::int32_t kYearsPerCheck = 32;

// With fewer years left, growing exactly is cheaper than the bounds.
constexpr std::int32_t kFewestYearsForBounds = 2 * kYearsPerCheck;

// Grows `growth` by `factor` up to `years` years in all, or until the running
// value reaches `threshold`; a growth stopped that way can be continued later
// with a higher threshold.
//
// The growth also settles at a fixed point: once a year leaves the value as
// it was (a factor of exactly 1, a subnormal value too small to grow,
// infinity), every further year does the same. With a factor of at least
// 1.001 a normal value grows by that much each year, so a value that neither
// settles nor reaches the threshold runs out of range within about 1.5
// million years.
template <typename X>
void Continue(const X& factor, std::int32_t years, Growth& growth,
              double threshold) {
  while (!growth.settled && growth.value < threshold) {
    if (growth.years_done >= years) {
      growth.settled = true;
      break;
    }
    std::int32_t steps = std::min(kYearsPerCheck, years - growth.years_done);
    auto year = [&](double value) {
      return (factor * X::FromDouble(value)).ToDouble();
    };
    double value = growth.value;
    std::int32_t step = 1;
    for (; step + 4 <= steps; step += 4) {  // four at a time, for speed
      value = year(year(year(year(value))));
    }
    for (; step < steps; ++step) value = year(value);
    // A fixed point met within the block shows in its last year.
    double next = year(value);
    growth.settled = next == value;
    growth.value = next;
    growth.years_done += steps;
  }
}

// What is known of a candidate's compound value at the end of the term,
// measured against a threshold.
enum class Standing { kBelow, kReached, kOpen };

// The compound values of the candidates that the search asks for, each grown
// only as far as a question needs, and not at all where the bounds of
// rendix/compound_bounds.h answer it. The search asks for some candidates
// more than once, with other thresholds (the bisections end where the next
// step begins), so the last few are kept and continued, not begun again.
template <typename X>
class CandidateValues {
 public:
  CandidateValues(std::int32_t years, double investment)
      : years_(years), investment_(investment) {}

  // Whether the candidate's compound value reaches `threshold`.
  bool Reaches(std::int64_t candidate, double threshold) {
    Entry& entry = Find(candidate);
    Standing standing = Judge(entry, threshold);
    if (standing != Standing::kOpen) return standing == Standing::kReached;
    Continue(entry.factor, years_, entry.growth, threshold);
    return entry.growth.value >= threshold;
  }

  // The candidate's compound value, or a value of at least `threshold` that
  // it does not fall below.
  double ValueOf(std::int64_t candidate, double threshold) {
    Entry& entry = Find(candidate);
    if (entry.growth.value < threshold &&
        Judge(entry, threshold) == Standing::kReached) {
      return threshold;
    }
    Continue(entry.factor, years_, entry.growth, threshold);
    return entry.growth.value;
  }

 private:
  struct Entry {
    std::int64_t candidate = -1;
    X factor;
    FactorBounds factor_bounds{1, 1};
    Growth growth{0.0};
  };

  Entry& Find(std::int64_t candidate) {
    for (Entry& entry : entries_) {
      if (entry.candidate == candidate) return entry;
    }
    Entry& fresh = entries_[next_];
    next_ = (next_ + 1) % kKept;
    X factor = GrowthFactor<X>(candidate);
    fresh = {candidate, factor, BoundFactor(factor), Growth{investment_}};
    return fresh;
  }

  // The standing at the end of the term, from the running value and the
  // bounds on the years still to come; open where they do not decide it.
  Standing Judge(const Entry& entry, double threshold) const {
    const Growth& growth = entry.growth;
    if (growth.value >= threshold) return Standing::kReached;
    if (growth.settled) return Standing::kBelow;
    std::int32_t years_left = years_ - growth.years_done;
    if (years_left < kFewestYearsForBounds) return Standing::kOpen;
    ValueBounds bounds =
        BoundsAfter(growth.value, entry.factor_bounds, years_left);
    if (bounds.lower >= threshold) return Standing::kReached;
    if (bounds.upper < threshold) return Standing::kBelow;
    return Standing::kOpen;
  }

  static constexpr std::size_t kKept = 4;
  const std::int32_t years_;
  const double investment_;
  Entry entries_[kKept];
  std::size_t next_ = 0;
};

// The least double that lies at least `beyond` (rounded to X) above
// `target`: the values past it are those that are that far past the target.
template <typename X>
double ThresholdBeyond(double target, double beyond) {
  if (beyond == 0) return target;
  const X exact_target = X::FromDouble(target);
  auto far_enough = [&](double value) {
    return value >= target && X::FromDouble(value) - exact_target >= beyond;
  };
  // The double sum lies within a step or two of the answer.
  double threshold = target + beyond;
  while (!far_enough(threshold)) threshold = NextUp(threshold);
  while (far_enough(NextDown(threshold))) threshold = NextDown(threshold);
  return threshold;
}

}  // namespace

template <typename X>
double CompoundValueWith(std::int64_t rate_permille, std::int32_t years,
                         double principal) {
  Growth growth{principal};
  Continue(GrowthFactor<X>(rate_permille), years, growth,
           std::numeric_limits<double>::infinity());
  return growth.value;
}

template <typename X>
RateSearchResult SearchRateWith(double investment, std::int32_t years,
                                double expected_value) {
  const X exact_expected = X::FromDouble(expected_value);
  const X bound =
      (exact_expected / X::FromDouble(investment) - X::FromInteger(1)) *
      X::FromInteger(1000);
  std::optional<std::int64_t> highest_permille = bound.RoundToInt64();
  if (!highest_permille) return {.bound_too_large = true, .percent = 0.0};

  // A candidate's compound value, computed only as far as the comparisons of
  // the search need it: once it is `beyond` past the expected value, any
  // larger value compares the same.
  CandidateValues<X> values(years, investment);
  auto compound_value = [&](std::int64_t candidate, double beyond) {
    return values.ValueOf(candidate,
                          ThresholdBeyond<X>(expected_value, beyond));
  };
  auto reaches = [&](std::int64_t candidate) {
    return values.Reaches(candidate, expected_value);
  };
  std::int64_t chosen = NearestCandidate<X>(expected_value, *highest_permille,
                                            compound_value, reaches);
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
                                                           double);
template RateSearchResult SearchRateWith<NativeExtended>(double, std::int32_t,
                                                         double);

}  // namespace rendix
