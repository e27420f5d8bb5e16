#include "numbrill/random_source.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "gtest/gtest.h"

namespace numbrill {
namespace {

TEST(SeededSourceTest, DrawsStayBelowTheBound) {
  SeededSource random(12345);
  for (std::int32_t n : {1, 2, 3, 4, 11, 101, 201, 1 << 30,
                         std::numeric_limits<std::int32_t>::max()}) {
    for (int i = 0; i < 2000; ++i) {
      const std::int32_t value = random.RandomBelow(n);
      ASSERT_GE(value, 0) << "n = " << n;
      ASSERT_LT(value, n) << "n = " << n;
    }
  }
}

TEST(SeededSourceTest, RejectsBoundsBelowOne) {
  SeededSource random(1);
  EXPECT_THROW(random.RandomBelow(0), std::invalid_argument);
  EXPECT_THROW(random.RandomBelow(-4), std::invalid_argument);
}

// Pearson's chi-square over 10^5 draws for the bounds numbrill uses. The
// seed is fixed, so the check is deterministic; the limits are the 0.1 %
// quantiles of the chi-square distribution with n - 1 degrees of freedom.
TEST(SeededSourceTest, DrawsAreRoughlyUniform) {
  struct Case {
    std::int32_t n;
    double limit;
  };
  const Case cases[] = {{4, 16.27}, {11, 29.59}, {101, 149.45}, {201, 267.54}};
  constexpr int kDraws = 100000;
  SeededSource random(20240601);
  for (const Case& c : cases) {
    std::vector<int> counts(static_cast<std::size_t>(c.n));
    for (int i = 0; i < kDraws; ++i) ++counts[random.RandomBelow(c.n)];
    const double expected = static_cast<double>(kDraws) / c.n;
    double chi_square = 0;
    for (int count : counts) {
      chi_square += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chi_square, c.limit) << "n = " << c.n;
  }
}

// A given seed poses the same tasks in every build and on every platform:
// the engine's sequence is fixed by the language standard (its 10000th
// value from the default seed is given there), and the draws use integer
// arithmetic alone, no distribution of the library's.
TEST(SeededSourceTest, TheEngineIsTheStandardOne) {
  std::mt19937_64 engine;
  engine.discard(9999);
  EXPECT_EQ(engine(), 9981545732273789042U);
}

TEST(SeededSourceTest, ASeedGivesPinnedDraws) {
  SeededSource random(4);
  std::vector<std::int32_t> draws;
  for (std::int32_t n : {4, 201, 201, 4, 201, 201, 1, 1000000007}) {
    draws.push_back(random.RandomBelow(n));
  }
  EXPECT_EQ(draws,
            (std::vector<std::int32_t>{3, 128, 12, 2, 56, 200, 0, 681955014}));
  SeededSource largest(18446744073709551615U);
  draws.clear();
  for (int i = 0; i < 4; ++i) draws.push_back(largest.RandomBelow(2147483647));
  EXPECT_EQ(draws, (std::vector<std::int32_t>{826301784, 1383032659, 753190501,
                                              548107689}));
}

std::vector<std::int32_t> FirstDraws(std::uint64_t seed) {
  SeededSource random(seed);
  std::vector<std::int32_t> draws;
  draws.reserve(8);
  for (int i = 0; i < 8; ++i) draws.push_back(random.RandomBelow(1 << 30));
  return draws;
}

TEST(SeedTest, ReadingsAMicrosecondApartGiveDifferentDraws) {
  const auto now = std::chrono::system_clock::now();
  const auto later = now + std::chrono::microseconds(1);
  EXPECT_NE(FirstDraws(SeedFromClockReading(now)),
            FirstDraws(SeedFromClockReading(later)));
}

TEST(SeedTest, ReadingsInTheSameSecondGiveDifferentSeeds) {
  const std::chrono::system_clock::time_point second{
      std::chrono::seconds(1700000000)};
  EXPECT_NE(SeedFromClockReading(second),
            SeedFromClockReading(second + std::chrono::microseconds(1)));
  EXPECT_NE(SeedFromClockReading(second + std::chrono::milliseconds(500)),
            SeedFromClockReading(second + std::chrono::milliseconds(501)));
}

TEST(SeedTest, TheClockIsReadAnewEachTime) {
  const std::uint64_t first = SeedFromClock();
  const auto start = std::chrono::system_clock::now();
  while (std::chrono::system_clock::now() - start <
         std::chrono::microseconds(2)) {
  }
  EXPECT_NE(first, SeedFromClock());
}

}  // namespace
}  // namespace numbrill
