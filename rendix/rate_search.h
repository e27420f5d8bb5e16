// The rate search of rendix: the annual rate, in steps of 0.1 percent, at
// which an investment compounded once a year comes nearest to a final value.
//
// The result is that of the plain scan: every candidate i from 0 to the bound
// (expected_value / investment - 1) * 1000, rounded to an integer, is the
// rate i / 10 percent; the one whose compound value lies nearest to
// expected_value wins, of equally near ones the smaller. Intermediate results
// are rounded to the extended format (rendix/extended.h), stored ones to
// double. The search reaches that result from a few dozen candidates instead
// of all of them, and decides most questions about a candidate's compound
// value from bounds on it (rendix/compound_bounds.h) instead of growing it
// year by year, so every input answers within a millisecond or so. Pure: no
// console, no state.
#ifndef RENDIX_RATE_SEARCH_H_
#define RENDIX_RATE_SEARCH_H_

#include <cstdint>

#include "rendix/extended.h"

namespace rendix {

// What SearchRate found.
struct RateSearchResult {
  // The rounded bound does not fit in a signed 64-bit integer (a final value
  // beyond about 9.2e15 times the investment): there is no rate.
  bool bound_too_large = false;
  // The rate in percent, a whole number of tenths; 0 when bound_too_large.
  double percent = 0.0;
};

// What a search did, for the benchmarks that hunt for slow inputs: the
// candidates it looked at, the years it grew one by one and the bounds it
// took (the cheap ones from logarithms, the narrower ones from powers).
struct SearchWork {
  std::int64_t candidates = 0;
  std::int64_t years_grown = 0;
  std::int64_t log_bounds = 0;
  std::int64_t power_bounds = 0;
};

// `principal` grown `years` times by the factor rate_permille / 1000 + 1,
// rounded to a double after every year; `principal` itself for years below
// 1. A value beyond the double range becomes +infinity. For the tests and
// the benchmarks' hunt for slow inputs; the search grows its candidates
// itself.
double CompoundValue(std::int64_t rate_permille, std::int32_t years,
                     double principal);

// The rate whose compound value over `years` comes nearest to
// `expected_value`. Requires investment > 0, years >= 1 and
// expected_value > investment, all finite.
RateSearchResult SearchRate(double investment, std::int32_t years,
                            double expected_value);

// The same in a chosen implementation of the extended arithmetic, so that
// tests can hold both to the same results. Instantiated for
// EmulatedExtended and NativeExtended.
template <typename X>
double CompoundValueWith(std::int64_t rate_permille, std::int32_t years,
                         double principal);
// When `work` is given, what the search did is added to it.
template <typename X>
RateSearchResult SearchRateWith(double investment, std::int32_t years,
                                double expected_value,
                                SearchWork* work = nullptr);

}  // namespace rendix

#endif  // RENDIX_RATE_SEARCH_H_
