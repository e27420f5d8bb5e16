// The cost of the rate search, in both implementations of the extended
// arithmetic, and of the plain scan where it ends in reasonable time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <string>

#include "rendix/extended.h"
#include "rendix/rate_search.h"
#include "rendix/testing/plain_scan.h"

namespace rendix {
namespace {

// Times the rate search on a fixed table of inputs, in each implementation of the extended
// arithmetic available here, and beside it the plain scan on the rows marked feasible for it.
// RegisterAll turns the rows into named benchmarks, and the library then runs them through the
// Search and PlainScan templates, which differ just in the function they time. The names have the
// form search/arithmetic/row, so a filter can pick out one group. A row marked feasible by mistake
// can stall the whole run.
struct Case {
  const char* name;
  double investment;
  std::int32_t years;
  double expected_value;
  bool plain_scan_feasible;  // (bound + 1) * years is at most a few 10^8
};

constexpr std::int32_t kLongestTerm = std::numeric_limits<std::int32_t>::max();

// The bound is (expected_value / investment - 1) * 1000. For bound_near_2^63 that is about 9e18,
// just below 2^63 (about 9.22e18). For subnormal_longest_term it is only about 19000, but the term
// of 2^31 - 1 years puts the scan out of reach.
const Case kCases[] = {
    {"thousandfold_30y", 1000, 30, 1000000, true},
    {"one_year_2e6", 1, 1, 2e6, false},
    {"bound_near_2^63", 1, 1, 9e15, false},
    {"longest_term", 1, kLongestTerm, 1000, false},
    {"tiny_sums", 1e-300, 1000, 1e-290, false},
    {"subnormal_longest_term", 5e-324, kLongestTerm, 1e-322, false},
    {"beyond_double_range_200y", 1, 200, 1000, true},
    {"fourfold_48y", 584492.24, 48, 3930177.78, true},
    {"tiny_39944y", 2.2392498104095821e-190, 39944, 1.0570637365083931e-174,
     false},
    {"small_287094y", 1.9523395462779657e-18, 287094, 0.0094611970094717057,
     false},
    {"near_largest_double_36775y", 1.9425467898908968e+292, 36775,
     1.7916173450697486e+308, false},
    {"next_to_candidate_1_36775y", 1.4714830796045847e-06, 36775,
     13519311491.348312, false},
    // The slowest of the hunt for slow inputs (bench/slow_input_hunt.cc).
    {"hunted_huge_36775y", 1.4962314238741002e+108, 36775,
     1.3746687925173128e+124, false},
    {"hunted_cents_36774y", 0.0076187426727682781, 36774, 69927584988012.188,
     false},
    {"hunted_subnormal_36733y", 1.2274859571488097e-313, 36733,
     1.0813955546080371e-297, false},
    {"hunted_subnormal_37471y", 3.4846450001183119e-320, 37471,
     3.2050594617685483e-304, false},
    {"hunted_subnormal_36728y", 8.9875060124407013e-312, 36728,
     7.8783787287142756e-296, false},
    {"hunted_huge_36774y", 3.3568313004731832e+217, 36774,
     3.0810215823835472e+233, false},
};

template <typename X>
void Search(benchmark::State& state, const Case& c) {
  for (auto _ : state) {
    // Uses the result, as the compiler could otherwise drop the search as dead code.
    benchmark::DoNotOptimize(
        SearchRateWith<X>(c.investment, c.years, c.expected_value));
  }
}

template <typename X>
void PlainScan(benchmark::State& state, const Case& c) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        testing::PlainSearchRate<X>(c.investment, c.years, c.expected_value));
  }
}

void RegisterAll() {
  for (const Case& c : kCases) {
    const std::string name = c.name;
    // An ordinary if, so the native templates must compile even where they are not registered.
    if (kNativeExtendedAvailable) {
      benchmark::RegisterBenchmark(("SearchRate/native/" + name).c_str(),
                                   Search<NativeExtended>, c)
          ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(("SearchRate/emulated/" + name).c_str(),
                                 Search<EmulatedExtended>, c)
        ->Unit(benchmark::kMicrosecond);
    // thousandfold_30y passes with 999001 candidates * 30 years, about 3 * 10^7; one_year_2e6 has
    // a bound near 2 * 10^9 and stops here.
    if (!c.plain_scan_feasible) continue;
    if (kNativeExtendedAvailable) {
      // A fixed single iteration keeps the library from repeating a long scan to fill its minimum
      // time.
      benchmark::RegisterBenchmark(("PlainScan/native/" + name).c_str(),
                                   PlainScan<NativeExtended>, c)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
    }
    benchmark::RegisterBenchmark(("PlainScan/emulated/" + name).c_str(),
                                 PlainScan<EmulatedExtended>, c)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
}

}  // namespace
}  // namespace rendix

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  rendix::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
