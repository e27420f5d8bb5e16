#include "rendix/rate_search.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "rendix/testing/both_implementations.h"
#include "rendix/testing/plain_scan.h"

namespace rendix {
namespace {

constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
constexpr std::int32_t kLongestTerm = std::numeric_limits<std::int32_t>::max();

using testing::PlainCompoundValue;
using testing::PlainSearchRate;

struct Input {
  double investment;
  std::int32_t years;
  double expected_value;
};

std::string Describe(const Input& input) {
  char text[128];
  std::snprintf(text, sizeof text, "(%a, %d, %a) = (%.17g, %d, %.17g)",
                input.investment, input.years, input.expected_value,
                input.investment, input.years, input.expected_value);
  return text;
}

template <typename X>
class RateSearchTest : public testing::BothImplementationsTest<X> {};

TYPED_TEST_SUITE(RateSearchTest, testing::BothImplementations);

// The rows of the search's edge cases; the last five are decided by the
// rounding points (in double precision alone they would give 0.2, 1.0, 2.2,
// 15.7 and 9.6).
TYPED_TEST(RateSearchTest, EdgeCases) {
  struct Case {
    Input input;
    double percent;
  };
  const Case cases[] = {
      {{1000, 5, 1500}, 8.4},   {{1000, 10, 2000}, 7.2},
      {{250, 4, 500}, 18.9},    {{5000, 7, 8000}, 6.9},
      {{1000, 1, 1050}, 5.0},   {{1000, 1, 1000.4}, 0.0},
      {{1000, 1, 1000.6}, 0.1}, {{1000, 1, 1000.5}, 0.0},
      {{1000, 1, 1001.5}, 0.1}, {{1000, 1, 1009.5}, 0.9},
      {{1000, 1, 1021.5}, 2.1}, {{1500, 1, 1734.75}, 15.6},
      {{100, 1, 109.65}, 9.7},
  };
  for (const Case& c : cases) {
    const Input& in = c.input;
    RateSearchResult fast =
        SearchRateWith<TypeParam>(in.investment, in.years, in.expected_value);
    EXPECT_FALSE(fast.bound_too_large) << Describe(in);
    EXPECT_EQ(fast.percent, c.percent) << Describe(in);
    EXPECT_EQ(
        PlainSearchRate<TypeParam>(in.investment, in.years, in.expected_value)
            .percent,
        c.percent)
        << Describe(in);
  }
}

TYPED_TEST(RateSearchTest, CompoundValuesOfTheFirstEdgeCase) {
  EXPECT_NEAR(CompoundValueWith<TypeParam>(84, 5, 1000), 1496.740, 0.001);
  EXPECT_NEAR(CompoundValueWith<TypeParam>(85, 5, 1000), 1503.656, 0.001);
  EXPECT_EQ(CompoundValueWith<TypeParam>(50, 1, 1000), 1050.0);
  EXPECT_EQ(CompoundValueWith<TypeParam>(0, kLongestTerm, 1000.25), 1000.25);
  EXPECT_EQ(CompoundValueWith<TypeParam>(84, 0, 1000), 1000.0);
  EXPECT_EQ(CompoundValueWith<TypeParam>(84, -3, 1000), 1000.0);
}

// The shortcuts of CompoundValue (a fixed point, infinity) change no value.
TYPED_TEST(RateSearchTest, CompoundValueMatchesThePlainLoop) {
  struct Case {
    std::int64_t rate_permille;
    std::int32_t years;
    double principal;
  };
  const Case cases[] = {
      {1, 1000000, 1.0},           // reaches infinity after ~710,000 years
      {1, 200000, 1e-300},         // crosses the whole double range
      {1, 100000, kMinSubnormal},  // 1.001 * one unit rounds back: fixed
      {499, 5000, kMinSubnormal},  // 1.499 units round back to 1
      {500, 5000, kMinSubnormal},  // 1.5 units: a tie, up to the even 2
      {1, 100000, 700 * kMinSubnormal},  // grows by single units for a while
      {1, 100000, 500 * kMinSubnormal},  // 500.5 units: a tie, back to 500
      {33776, 200, 1.0},                 // just beyond the double range
      {33775, 200, 1.0},
      {1000000, 60, 1e9},
      {9'000'000'000'000'000'000, 3, 1.0},
      {7, 60, 0.001},
  };
  for (const Case& c : cases) {
    double plain =
        PlainCompoundValue<TypeParam>(c.rate_permille, c.years, c.principal);
    double fast =
        CompoundValueWith<TypeParam>(c.rate_permille, c.years, c.principal);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fast),
              std::bit_cast<std::uint64_t>(plain))
        << c.rate_permille << ' ' << c.years << ' ' << c.principal << ": "
        << fast << " instead of " << plain;
  }
  EXPECT_EQ(CompoundValueWith<TypeParam>(33776, 200, 1.0),
            std::numeric_limits<double>::infinity());
  EXPECT_LT(CompoundValueWith<TypeParam>(33775, 200, 1.0),
            std::numeric_limits<double>::infinity());
}

TYPED_TEST(RateSearchTest, BoundBeyondSixtyFourBits) {
  // (9223372036854776 - 1) * 1000 lies below 2^63, the next double's bound
  // above it.
  RateSearchResult fits = SearchRateWith<TypeParam>(1, 1, 9223372036854776.0);
  EXPECT_FALSE(fits.bound_too_large);
  EXPECT_GT(fits.percent, 9.2e17);
  EXPECT_TRUE(
      SearchRateWith<TypeParam>(1, 1, 9223372036854778.0).bound_too_large);
  EXPECT_TRUE(SearchRateWith<TypeParam>(1, 1, 1e300).bound_too_large);
  EXPECT_TRUE(SearchRateWith<TypeParam>(kMinSubnormal, 1, 1.0).bound_too_large);
  EXPECT_EQ(SearchRateWith<TypeParam>(1, 1, 1e300).percent, 0.0);
}

// Inputs whose plain scan is too long to run in a test, with results that
// follow from the values involved (or, for the first, that the plain scan
// gave once, in 30 million multiplications).
TYPED_TEST(RateSearchTest, LongTermsAndLargeBounds) {
  struct Case {
    Input input;
    double percent;
  };
  const Case cases[] = {
      {{1000, 30, 1e6}, 25.9},
      // Candidate 1 grows 1 beyond 1000 and on to infinity; candidate 0
      // keeps 1.
      {{1, kLongestTerm, 1000}, 0.0},
      // From candidate 33,776 on the compound value is infinite; 35 is nearest.
      {{1, 200, 1000}, 3.5},
      // One year: 1 + i/1000 meets 2e6 at i = 1,999,999,000.
      {{1, 1, 2e6}, 199999900.0},
      // A bound near 2^63; 9e15 - 1 is exact, and so is candidate
      // 8,999,999,999,999,999,000's compound value.
      {{1, 1, 9e15}, 899999999999999900.0},
      // 1.023^1000 = 7.5e9 lies nearer 1e10 than 1.024^1000 = 2.0e10.
      {{1e-300, 1000, 1e-290}, 2.3},
      // One smallest subnormal: factors below 1.5 round it back to one unit;
      // from 1.5 on it grows every year and ends infinite.
      {{kMinSubnormal, kLongestTerm, 1e-322}, 0.0},
      // Candidate 1 alone would take 36,109 years to pass the expected
      // value, and every candidate from 1 on ends more than twice past it.
      {{2.2392498104095821e-190, 39944, 1.0570637365083931e-174}, 0.0},
      {{1.9523395462779657e-18, 287094, 0.0094611970094717057}, 0.0},
      // Candidate 1 ends next to the expected value, near the largest
      // double; candidate 2 runs out of range after 18,432 years, so every
      // value past the expected one by candidate 1's distance is infinite.
      {{1.9425467898908968e+292, 36775, 1.7916173450697486e+308}, 0.1},
      // The expected value within the bounds' width of candidate 1's value
      // over the longest term that a ratio below 9.2e15 leaves it.
      {{1.4714830796045847e-06, 36775, 13519311491.348312}, 0.1},
      // The same from a subnormal investment, which grows to a normal value
      // in 27,264 years.
      {{3.4846450001183119e-320, 37471, 3.2050594617685483e-304}, 0.1},
      // The expected value within the bounds' width of the point halfway
      // between candidate 1's and candidate 2's values; from a normal and
      // from a subnormal investment.
      {{1000, 18744, 9.1948021538682214e+18}, 0.1},
      {{4.4858235855270088e-309, 18743, 4.1163932501379969e-293}, 0.1},
      {{3.0080691724479885e-310, 18741, 2.7493310901345016e-294}, 0.1},
  };
  for (const Case& c : cases) {
    const Input& in = c.input;
    EXPECT_EQ(
        SearchRateWith<TypeParam>(in.investment, in.years, in.expected_value)
            .percent,
        c.percent)
        << Describe(in);
  }
}

// Halfway between two candidates' values, the lower candidate's distance is
// known to the last bit from bounds, so only the upper one is grown over the
// whole term (and each only a little from a subnormal investment).
TYPED_TEST(RateSearchTest, HalfwayBetweenCandidatesGrowsOneTerm) {
  const Input inputs[] = {
      {1000, 18744, 9.1948021538682214e+18},
      {4.4858235855270088e-309, 18743, 4.1163932501379969e-293},
      {3.0080691724479885e-310, 18741, 2.7493310901345016e-294},
  };
  for (const Input& in : inputs) {
    SearchWork work;
    SearchRateWith<TypeParam>(in.investment, in.years, in.expected_value,
                              &work);
    EXPECT_LT(work.years_grown, in.years + in.years / 4) << Describe(in);
  }
}

// Random valid inputs for the comparison with the plain scan. The bound and
// the term are drawn together so that the plain scan stays cheap (at most
// about kScanBudget multiplications); many inputs are ties by construction.
class InputSource {
 public:
  static constexpr double kScanBudget = 2000;

  explicit InputSource(std::uint64_t seed) : random_(seed) {}

  Input Next() {
    Input in;
    in.investment = Investment();
    in.years = Years();
    double cheapest_bound = kScanBudget / in.years;
    std::int64_t bound = static_cast<std::int64_t>(
        std::exp(Uniform(0, std::log(cheapest_bound + 1))) - 1);
    in.expected_value = ExpectedValue(in, bound);
    // A tie constructed near a tiny investment can move the bound far; such
    // an input is replaced by the plain one.
    double scan_cost =
        ((in.expected_value / in.investment - 1) * 1000 + 1) * in.years;
    if (!(scan_cost <= 2 * kScanBudget)) {
      in.expected_value = PlainExpectedValue(in, bound);
    }
    if (!(in.expected_value > in.investment)) {
      in.expected_value = std::nextafter(in.investment, 1e308);
    }
    return in;
  }

 private:
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }

  // From 1e-3 to 1e9, often a whole number or a number of quarters; now and
  // then a subnormal.
  double Investment() {
    switch (Below(10)) {
      case 0:
        return kMinSubnormal *
               static_cast<double>(1 + Below(Below(2) ? 30 : 1U << 20));
      case 1:
      case 2:
        return std::round(std::exp(Uniform(0, std::log(1e9))));
      case 3:
        return std::round(std::exp(Uniform(0, std::log(1e6)))) / 4;
      default:
        return std::exp(Uniform(std::log(1e-3), std::log(1e9)));
    }
  }

  // Mostly 1 to 60; one in a hundred a long term, then with a small bound.
  std::int32_t Years() {
    if (Below(100) == 0) return static_cast<std::int32_t>(1000 + Below(4000));
    if (Below(4) == 0) return 1;
    return static_cast<std::int32_t>(1 + Below(60));
  }

  double PlainExpectedValue(const Input& in, std::int64_t bound) {
    return in.investment *
           (1 + (static_cast<double>(bound) + Uniform(-0.5, 0.5)) / 1000);
  }

  double ExpectedValue(const Input& in, std::int64_t bound) {
    double plain = PlainExpectedValue(in, bound);
    switch (Below(8)) {
      case 0: {  // the bound's product near a half
        double half =
            in.investment * (1 + (static_cast<double>(bound) + 0.5) / 1000);
        int steps = static_cast<int>(Below(5)) - 2;
        for (; steps > 0; --steps) half = std::nextafter(half, 1e308);
        for (; steps < 0; ++steps) half = std::nextafter(half, 0.0);
        return half;
      }
      case 1: {  // a whole number and a half or a quarter
        const double fractions[] = {0.5, 0.25, 0.75};
        return std::floor(plain) + fractions[Below(3)];
      }
      case 2:
      case 3: {  // halfway between two candidates' compound values
        std::int64_t c =
            bound > 0 ? static_cast<std::int64_t>(Below(bound)) : 0;
        double low = CompoundValue(c, in.years, in.investment);
        double high = CompoundValue(c + 1, in.years, in.investment);
        double middle = low + (high - low) / 2;
        return Below(3) == 0 ? std::nextafter(middle, Below(2) ? 1e308 : 0.0)
                             : middle;
      }
      case 4: {  // exactly a candidate's compound value, or next to it
        std::int64_t c = static_cast<std::int64_t>(Below(bound + 1));
        double value = CompoundValue(c, in.years, in.investment);
        return Below(2) ? value : std::nextafter(value, Below(2) ? 1e308 : 0.0);
      }
      default:
        return plain;
    }
  }

  std::mt19937_64 random_;
};

// The fast search against the plain scan, in the arithmetic the program uses
// (the build with the emulation runs it in the emulation).
TEST(RateSearchAgainstPlainScan, RandomInputs) {
  constexpr int kInputs = 100'000;
  InputSource source(4711);
  int failures = 0;
  for (int i = 0; i < kInputs; ++i) {
    Input in = source.Next();
    RateSearchResult fast =
        SearchRate(in.investment, in.years, in.expected_value);
    RateSearchResult plain =
        PlainSearchRate<Extended>(in.investment, in.years, in.expected_value);
    if (fast.percent != plain.percent ||
        fast.bound_too_large != plain.bound_too_large) {
      ADD_FAILURE() << Describe(in) << ": " << fast.percent << " instead of "
                    << plain.percent;
      if (++failures > 10) return;
    }
  }
}

// Inputs whose expected value lies at the edge of what the bounds on a
// compound value decide (rendix/compound_bounds.h): next to a candidate's
// compound value, where the search must grow it exactly, or to the point
// halfway to its predecessor's, where the rising slope's question is as close,
// each moved by a few times the bounds' width or less. The terms are long
// enough for the bounds to be used and short enough for the plain scan.
TYPED_TEST(RateSearchTest, AgainstPlainScanAtTheEdgeOfTheBounds) {
  // Moves of the expected value, in multiples of years * 2^-52 relative.
  const double moves[] = {-24, -6, -3, -1, -0.25, 0, 0.25, 1, 3, 6, 24};
  std::mt19937_64 random(1618);
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  int failures = 0;
  for (int i = 0; i < 48; ++i) {
    Input in{std::exp(uniform(std::log(1e-300), std::log(1e300))),
             static_cast<std::int32_t>(uniform(64, 130)), 0};
    if (i % 4 == 0) in.investment = std::round(uniform(1, 1e6));
    std::int64_t candidate = 1 + i / 2 % 2;
    double value =
        CompoundValueWith<TypeParam>(candidate, in.years, in.investment);
    double below =
        CompoundValueWith<TypeParam>(candidate - 1, in.years, in.investment);
    const bool halfway = i % 2 != 0;
    double centre = halfway ? std::midpoint(below, value) : value;
    double unit = in.years * 0x1p-52 * (halfway ? value / 2 : value);
    std::vector<double> expected_values = {std::nextafter(centre, 0.0),
                                           std::nextafter(centre, 1e308)};
    for (double move : moves) expected_values.push_back(centre + move * unit);
    for (double expected_value : expected_values) {
      in.expected_value = expected_value;
      if (!(in.expected_value > in.investment)) continue;
      RateSearchResult fast =
          SearchRateWith<TypeParam>(in.investment, in.years, in.expected_value);
      RateSearchResult plain = PlainSearchRate<TypeParam>(
          in.investment, in.years, in.expected_value);
      if (fast.percent != plain.percent ||
          fast.bound_too_large != plain.bound_too_large) {
        ADD_FAILURE() << Describe(in) << ": " << fast.percent << " instead of "
                      << plain.percent;
        if (++failures > 10) return;
      }
    }
  }
}

}  // namespace
}  // namespace rendix
