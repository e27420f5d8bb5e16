#include "rendix/rate_search.h"

#include <cstddef>
#include <optional>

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

// Grows `growth` by `factor` up to `years` years in all, or until the running
// value reaches `reached`, which must then hold for every larger value; a
// growth stopped that way can be continued later with another `reached`.
//
// The growth also settles at a fixed point: once a year leaves the value as
// it was (a factor of exactly 1, a subnormal value too small to grow,
// infinity), every further year does the same. With a factor of at least
// 1.001 a normal value grows by that much each year, so a value that neither
// settles nor reaches `reached` runs out of range within about 1.5 million
// years.
template <typename X, typename Reached>
void Continue(const X& factor, std::int32_t years, Growth& growth,
              const Reached& reached) {
  while (!growth.settled && !reached(growth.value)) {
    if (growth.years_done >= years) {
      growth.settled = true;
      break;
    }
    double next = (factor * X::FromDouble(growth.value)).ToDouble();
    growth.settled = next == growth.value;
    growth.value = next;
    ++growth.years_done;
  }
}

// The compound values of the candidates that the search asks for, each grown
// only as far as a question needs. The search asks for some candidates more
// than once, with other stopping points (the bisections end where the next
// step begins), so the last few are kept and continued, not begun again.
template <typename X>
class CandidateValues {
 public:
  CandidateValues(std::int32_t years, double investment)
      : years_(years), investment_(investment) {}

  // The candidate's compound value, or a running value at which `reached`
  // holds (see Continue).
  template <typename Reached>
  double ValueOf(std::int64_t candidate, const Reached& reached) {
    Entry& entry = Find(candidate);
    Continue(entry.factor, years_, entry.growth, reached);
    return entry.growth.value;
  }

 private:
  struct Entry {
    std::int64_t candidate = -1;
    X factor;
    Growth growth{0.0};
  };

  Entry& Find(std::int64_t candidate) {
    for (Entry& entry : entries_) {
      if (entry.candidate == candidate) return entry;
    }
    Entry& fresh = entries_[next_];
    next_ = (next_ + 1) % kKept;
    fresh = {candidate, GrowthFactor<X>(candidate), Growth{investment_}};
    return fresh;
  }

  static constexpr std::size_t kKept = 4;
  const std::int32_t years_;
  const double investment_;
  Entry entries_[kKept];
  std::size_t next_ = 0;
};

}  // namespace

template <typename X>
double CompoundValueWith(std::int64_t rate_permille, std::int32_t years,
                         double principal) {
  Growth growth{principal};
  Continue(GrowthFactor<X>(rate_permille), years, growth,
           [](double) { return false; });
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
    return values.ValueOf(candidate, [&](double value) {
      return value >= expected_value &&
             (beyond == 0 || X::FromDouble(value) - exact_expected >= beyond);
    });
  };
  std::int64_t chosen =
      NearestCandidate<X>(expected_value, *highest_permille, compound_value);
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
