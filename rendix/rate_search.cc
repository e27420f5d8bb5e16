#include "rendix/rate_search.h"

#include <optional>

#include "rendix/nearest_candidate.h"

namespace rendix {

namespace {

// The yearly growth factor of a candidate: i / 1000 rounded, then the sum
// with 1 rounded.
template <typename X>
X GrowthFactor(std::int64_t rate_permille) {
  return X::FromInteger(rate_permille) / X::FromInteger(1000) + X::FromInteger(1);
}

// `principal` after `years` years of growth by `factor`, or the first running
// value at which `reached` holds, which must then hold for every larger value.
//
// The loop also ends at a fixed point: once a year leaves the value as it was
// (a factor of exactly 1, a subnormal value too small to grow, infinity),
// every further year does the same, so the result is already known. With a
// factor of at least 1.001 a normal value grows by that much each year, so a
// value that neither stops nor reaches `reached` runs out of range within
// about 1.5 million years.
template <typename X, typename Reached>
double Grow(const X& factor, std::int32_t years, double principal,
            const Reached& reached) {
  double value = principal;
  for (std::int32_t year = 0; year < years; ++year) {
    if (reached(value)) break;
    double next = (factor * X::FromDouble(value)).ToDouble();
    if (next == value) break;
    value = next;
  }
  return value;
}

}  // namespace

template <typename X>
double CompoundValueWith(std::int64_t rate_permille, std::int32_t years,
                         double principal) {
  return Grow(GrowthFactor<X>(rate_permille), years, principal,
              [](double) { return false; });
}

template <typename X>
RateSearchResult SearchRateWith(double investment, std::int32_t years,
                                double expected_value) {
  const X exact_expected = X::FromDouble(expected_value);
  const X bound = (exact_expected / X::FromDouble(investment) - X::FromInteger(1)) *
                  X::FromInteger(1000);
  std::optional<std::int64_t> highest_permille = bound.RoundToInt64();
  if (!highest_permille) return {.bound_too_large = true, .percent = 0.0};

  // A candidate's compound value, computed only as far as the comparisons of
  // the search need it: once it is `beyond` past the expected value, any
  // larger value compares the same.
  auto compound_value = [&](std::int64_t candidate, double beyond) {
    auto reached = [&](double value) {
      return value >= expected_value &&
             (beyond == 0 || X::FromDouble(value) - exact_expected >= beyond);
    };
    return Grow(GrowthFactor<X>(candidate), years, investment, reached);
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

template double CompoundValueWith<EmulatedExtended>(std::int64_t, std::int32_t, double);
template double CompoundValueWith<NativeExtended>(std::int64_t, std::int32_t, double);
template RateSearchResult SearchRateWith<EmulatedExtended>(double, std::int32_t, double);
template RateSearchResult SearchRateWith<NativeExtended>(double, std::int32_t, double);

}  // namespace rendix
