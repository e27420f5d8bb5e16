// The rate search as it is defined, with nothing skipped: every candidate
// from 0 to the bound, each grown year by year. The reference that the fast
// search is held to in the tests, and its cost in the benchmarks. Its cost is
// (bound + 1) * years multiplications, so it is for small inputs only.
#ifndef RENDIX_TESTING_PLAIN_SCAN_H_
#define RENDIX_TESTING_PLAIN_SCAN_H_

#include <cstdint>
#include <optional>

#include "rendix/rate_search.h"

namespace rendix::testing {

// CompoundValue without shortcuts. The factor is formed once, before the
// loop, which gives the same values as forming it every year.
template <typename X>
double PlainCompoundValue(std::int64_t rate_permille, std::int32_t years,
                          double principal) {
  double value = principal;
  if (years < 1) return value;
  X factor =
      X::FromInteger(rate_permille) / X::FromInteger(1000) + X::FromInteger(1);
  for (std::int32_t year = 0; year < years; ++year) {
    value = (factor * X::FromDouble(value)).ToDouble();
  }
  return value;
}

// SearchRate as a scan of every candidate, in increasing order.
template <typename X>
RateSearchResult PlainSearchRate(double investment, std::int32_t years,
                                 double expected_value) {
  X bound = (X::FromDouble(expected_value) / X::FromDouble(investment) -
             X::FromInteger(1)) *
            X::FromInteger(1000);
  std::optional<std::int64_t> highest_permille = bound.RoundToInt64();
  if (!highest_permille) return {.bound_too_large = true, .percent = 0.0};
  double best_distance =
      (X::FromDouble(expected_value) - X::FromDouble(investment)).ToDouble();
  double result = 0.0;
  for (std::int64_t i = 0; i <= *highest_permille; ++i) {
    double compound_value = PlainCompoundValue<X>(i, years, investment);
    X distance =
        (X::FromDouble(expected_value) - X::FromDouble(compound_value)).Abs();
    if (distance < best_distance) {
      best_distance = distance.ToDouble();
      result = (X::FromInteger(i) / X::FromInteger(10)).ToDouble();
    }
  }
  return {.bound_too_large = false, .percent = result};
}

}  // namespace rendix::testing

#endif  // RENDIX_TESTING_PLAIN_SCAN_H_
