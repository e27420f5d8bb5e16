#include "numbrill/mersenne_twister.h"

#include <cstdint>
#include <random>

#include "gtest/gtest.h"

namespace numbrill {
namespace {

// Value for value the library's engine, across the seeds at the ends of the
// range and over several rounds of the state, where a slip in the lazy
// seeding or in the wrap of an index would show first.
TEST(MersenneTwister64Test, DrawsTheLibraryEnginesSequence) {
  for (std::uint64_t seed :
       {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{4},
        std::uint64_t{5489}, std::uint64_t{0x8000000000000000U},
        std::uint64_t{18446744073709551615U},
        std::uint64_t{0x9E3779B97F4A7C15U}}) {
    std::mt19937_64 library(seed);
    MersenneTwister64 lazy(seed);
    for (int i = 0; i < 1000; ++i) {
      ASSERT_EQ(lazy(), library()) << "seed " << seed << ", draw " << i;
    }
  }
}

// The 10000th value from the default seed, as the language gives it.
TEST(MersenneTwister64Test, HasTheStandardsTenThousandthValue) {
  MersenneTwister64 engine(5489);
  for (int i = 0; i < 9999; ++i) engine();
  EXPECT_EQ(engine(), 9981545732273789042U);
}

}  // namespace
}  // namespace numbrill
