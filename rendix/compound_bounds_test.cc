#include "rendix/compound_bounds.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "gtest/gtest.h"
#include "rendix/rate_search.h"
#include "rendix/testing/both_implementations.h"

namespace rendix {
namespace {

constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kMinNormal = std::numeric_limits<double>::min();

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
// values across the normal range and terms up to a few thousand years, and
// close enough to the value to be of use (within 8 * years * 2^-52 of it,
// and a little for the squarings).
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
    double exact = CompoundValueWith<TypeParam>(rate, years, value);
    ValueBounds bounds =
        BoundsAfter(value, BoundFactor(FactorOf<TypeParam>(rate)), years);
    ASSERT_LE(bounds.lower, exact) << rate << ' ' << years << ' ' << value;
    ASSERT_GE(bounds.upper, exact) << rate << ' ' << years << ' ' << value;
    if (bounds.upper < kMaxDouble) {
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
  EXPECT_EQ(bounds.lower, kMaxDouble);
  ValueBounds longest = BoundsAfter(kMaxDouble, BoundFactor(factor),
                                    std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(longest.upper, kInfinity);
  EXPECT_EQ(BoundsAfter(kInfinity, BoundFactor(factor), 5).lower, kMaxDouble);
  EXPECT_EQ(BoundsAfter(3.0, BoundFactor(factor), 0).lower, 3.0);
  EXPECT_EQ(BoundsAfter(3.0, BoundFactor(factor), 0).upper, 3.0);
}

}  // namespace
}  // namespace rendix
