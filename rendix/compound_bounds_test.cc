#include "rendix/compound_bounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "gtest/gtest.h"
#include "rendix/rate_search.h"
#include "rendix/testing/both_implementations.h"

namespace rendix {
namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kMinNormal = std::numeric_limits<double>::min();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();

TEST(Neighbours, StepOneDoubleAndStayInRange) {
  EXPECT_EQ(NextUp(1.0), 1 + 0x1p-52);
  EXPECT_EQ(NextDown(1.0), 1 - 0x1p-53);
  EXPECT_EQ(NextDown(0.0), 0.0);
  EXPECT_EQ(NextUp(0.0), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(NextUp(kMaxDouble), kInfinity);
  EXPECT_EQ(NextUp(kInfinity), kInfinity);
  EXPECT_EQ(NextDown(kInfinity), kMaxDouble);
}

template <typename X>
class CompoundBoundsTest : public testing::BothImplementationsTest<X> {};

TYPED_TEST_SUITE(CompoundBoundsTest, testing::BothImplementations);

// The factor of a candidate, as the search forms it.
template <typename X>
X FactorOf(std::int64_t rate_permille) {
  return X::FromInteger(rate_permille) / X::FromInteger(1000) +
         X::FromInteger(1);
}

TYPED_TEST(CompoundBoundsTest, FactorBoundsEncloseTheFactor) {
  for (std::int64_t rate : {0, 1, 3, 7, 500, 1000, 123456789}) {
    TypeParam factor = FactorOf<TypeParam>(rate);
    FactorBounds bounds = BoundFactor(factor);
    EXPECT_LE(TypeParam::FromDouble(bounds.low), factor) << rate;
    EXPECT_GE(TypeParam::FromDouble(bounds.high), factor) << rate;
    EXPECT_LE(bounds.high, NextUp(bounds.low)) << rate;
  }
}

// The bounds against the exact yearly growth, for random factors, starting
// values across the whole range and terms up to a few thousand years; from
// a normal value close enough to the value to be of use (within 8 * years *
// 2^-52 of it, and a little for the squarings).
TYPED_TEST(CompoundBoundsTest, EncloseTheExactGrowth) {
  std::mt19937_64 random(2718);
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  for (int i = 0; i < 3000; ++i) {
    std::int64_t rate = static_cast<std::int64_t>(
        std::exp(uniform(0, std::log(i % 10 == 0 ? 1e9 : 2000.0))));
    std::int32_t years = static_cast<std::int32_t>(
        std::exp(uniform(0, std::log(i % 10 == 1 ? 40000.0 : 3000.0))));
    double value = std::exp(uniform(std::log(kMinNormal), std::log(1e300)));
    if (i % 7 == 0) value = kMinNormal * (1 + static_cast<double>(i));
    const bool subnormal = i % 5 == 0;
    if (subnormal) {
      value =
          kMinSubnormal * std::round(std::exp(uniform(0, std::log(0x1p52))));
    }
    double exact = CompoundValueWith<TypeParam>(rate, years, value);
    ValueBounds bounds =
        BoundsAfter(value, BoundFactor(FactorOf<TypeParam>(rate)), years);
    ASSERT_LE(bounds.lower, exact) << rate << ' ' << years << ' ' << value;
    ASSERT_GE(bounds.upper, exact) << rate << ' ' << years << ' ' << value;
    if (!subnormal && bounds.upper < kMaxDouble) {
      EXPECT_LE(bounds.upper / bounds.lower - 1, (8.0 * years + 200) * 0x1p-52)
          << rate << ' ' << years << ' ' << value;
    }
  }
}

// Where the growth runs out of range, the upper bound is infinite and the
// lower one stays a finite bound.
TYPED_TEST(CompoundBoundsTest, BeyondTheDoubleRange) {
  TypeParam factor = FactorOf<TypeParam>(1);
  ASSERT_EQ(CompoundValueWith<TypeParam>(1, 1000000, 1.0), kInfinity);
  ValueBounds bounds = BoundsAfter(1.0, BoundFactor(factor), 1000000);
  EXPECT_EQ(bounds.upper, kInfinity);
  EXPECT_GT(bounds.lower, 1e308);
  EXPECT_LT(bounds.lower, kInfinity);
  ValueBounds longest = BoundsAfter(kMaxDouble, BoundFactor(factor),
                                    std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(longest.upper, kInfinity);
  EXPECT_GT(BoundsAfter(kInfinity, BoundFactor(factor), 5).lower, 1e308);
  EXPECT_EQ(BoundsAfter(3.0, BoundFactor(factor), 0).lower, 3.0);
  EXPECT_EQ(BoundsAfter(3.0, BoundFactor(factor), 0).upper, 3.0);
}

// From a subnormal value, the bounds enclose the coarse steps of the
// smallest numbers (fixed points, growth by single units) and still tell a
// candidate far from a threshold.
TYPED_TEST(CompoundBoundsTest, FromSubnormalValues) {
  struct Case {
    std::int64_t rate_permille;
    double units;
    std::int32_t years;
  };
  const Case cases[] = {
      {1, 1, 100000},       {1, 499, 5000},  {1, 500, 5000},
      {1, 501, 40000},      {1, 700, 30000}, {2, 260, 20000},
      {499, 1, 5000},       {500, 1, 5000},  {7, 0x1p51, 3000},
      {1, 0x1p52 - 1, 100}, {1000, 3, 1200}, {0, 12345, 1000000},
  };
  for (const Case& c : cases) {
    double value = kMinSubnormal * c.units;
    double exact =
        CompoundValueWith<TypeParam>(c.rate_permille, c.years, value);
    ValueBounds bounds = BoundsAfter(
        value, BoundFactor(FactorOf<TypeParam>(c.rate_permille)), c.years);
    EXPECT_LE(bounds.lower, exact) << c.rate_permille << ' ' << c.units;
    EXPECT_GE(bounds.upper, exact) << c.rate_permille << ' ' << c.units;
  }
  // 600 units at 0.2 % for 20,000 years end near 2^-1022 * 2^14; the bounds
  // lie within a factor of 4 of that.
  double value = kMinSubnormal * 600;
  ValueBounds bounds =
      BoundsAfter(value, BoundFactor(FactorOf<TypeParam>(2)), 20000);
  double exact = CompoundValueWith<TypeParam>(2, 20000, value);
  EXPECT_GT(bounds.lower, exact / 4);
  EXPECT_LT(bounds.upper, exact * 4);
}

// The logarithm's bounds enclose the logarithm of libm, and lie within a
// relative 2^-44 of it (or 2^-44 absolute near 1), across the whole range.
TEST(LogBoundsTest, EncloseTheLogarithm) {
  std::vector<double> values = {1.0,
                                2.0,
                                0.5,
                                1 + 0x1p-52,
                                1 - 0x1p-53,
                                1.001,
                                1.4142135623730951,
                                1.4142135623730949,
                                kMinSubnormal,
                                3 * kMinSubnormal,
                                kMinNormal,
                                kMaxDouble};
  std::mt19937_64 random(31);
  for (int i = 0; i < 2000; ++i) {
    values.push_back(std::exp(std::uniform_real_distribution<double>(
        std::log(kMinSubnormal), std::log(kMaxDouble))(random)));
  }
  for (double x : values) {
    const ValueBounds bounds = LogBounds(x);
    const long double exact = std::log(static_cast<long double>(x));
    EXPECT_LE(static_cast<long double>(bounds.lower), exact) << x;
    EXPECT_GE(static_cast<long double>(bounds.upper), exact) << x;
    EXPECT_LE(bounds.upper - bounds.lower,
              0x1p-44 * std::max(1.0, std::fabs(bounds.lower)))
        << x;
  }
}

// Where the logarithms decide a threshold, the exact growth agrees: for
// thresholds at relative distances from the compound value down to a few
// times the bounds' width, on either side, and for the threshold infinity
// (running out of range) from values that end just inside or beyond it.
TYPED_TEST(CompoundBoundsTest, LogarithmsDecideAsTheExactGrowth) {
  std::mt19937_64 random(1414);
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const double distances[] = {1e-1, 1e-4, 1e-7, 1e-9, 1e-11};
  int decided = 0;
  for (int i = 0; i < 400; ++i) {
    const std::int64_t rate = static_cast<std::int64_t>(
        std::exp(uniform(0, std::log(i % 8 == 0 ? 1e9 : 3000.0))));
    const std::int32_t years = static_cast<std::int32_t>(
        std::exp(uniform(std::log(64), std::log(3e4))));
    const double value =
        std::exp(uniform(std::log(kMinNormal), std::log(1e300)));
    const FactorBounds factor = BoundFactor(FactorOf<TypeParam>(rate));
    const ValueBounds log_growth = LogGrowthBounds(factor);
    const double exact = CompoundValueWith<TypeParam>(rate, years, value);
    std::vector<double> thresholds = {kInfinity};
    if (exact < kInfinity) {
      for (double distance : distances) {
        thresholds.push_back(exact * (1 + distance));
        thresholds.push_back(exact * (1 - distance));
      }
    }
    for (double threshold : thresholds) {
      const Standing standing = StandingFromLogarithms(
          value, log_growth, years, LogThresholdBounds(threshold));
      if (standing == Standing::kOpen) continue;
      ++decided;
      EXPECT_EQ(standing == Standing::kReached, exact >= threshold)
          << rate << ' ' << years << ' ' << value << ' ' << threshold;
    }
  }
  EXPECT_GT(decided, 1000);  // the logarithms do decide most of them
}

// The edges of what the logarithms take: no term, a growth of 1 or less, a
// value or a threshold that is no normal double.
TEST(LogBoundsTest, StandingAtTheEdges) {
  const ValueBounds growth = LogGrowthBounds({1.001, 1.001});
  EXPECT_EQ(StandingFromLogarithms(2.0, growth, 0, LogThresholdBounds(3.0)),
            Standing::kBelow);
  EXPECT_EQ(StandingFromLogarithms(3.0, growth, 0, LogThresholdBounds(2.0)),
            Standing::kReached);
  EXPECT_EQ(StandingFromLogarithms(2.0, LogGrowthBounds({1.0, 1.0}), 1000,
                                   LogThresholdBounds(3.0)),
            Standing::kOpen);
  EXPECT_EQ(StandingFromLogarithms(kMinSubnormal, growth, 1000,
                                   LogThresholdBounds(3.0)),
            Standing::kOpen);
  EXPECT_EQ(StandingFromLogarithms(1.0, growth, 1000,
                                   LogThresholdBounds(kMinSubnormal)),
            Standing::kOpen);
  // 1.001^710,000 is about e^709.7; 1.001^720,000 beyond the double range.
  EXPECT_EQ(StandingFromLogarithms(1.0, growth, 700000,
                                   LogThresholdBounds(kInfinity)),
            Standing::kBelow);
  EXPECT_EQ(StandingFromLogarithms(1.0, growth, 720000,
                                   LogThresholdBounds(kInfinity)),
            Standing::kReached);
}

}  // namespace
}  // namespace rendix
