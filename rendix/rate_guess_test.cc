#include "rendix/rate_guess.h"

#include <cmath>
#include <limits>
#include <random>

#include "gtest/gtest.h"

namespace rendix {
namespace {

// The approximations against libm's functions, across the ranges the
// search's guess takes them in: every positive double for the logarithm,
// the logarithm of a ratio up to 10^16 over terms from 1 year for e^t - 1.
TEST(RateGuessTest, ApproximationsFollowLibm) {
  std::mt19937_64 random(12);
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const double denorm_min = std::numeric_limits<double>::denorm_min();
  for (double x : {1.0, 2.0, 0.5, 1 + 0x1p-52, denorm_min,
                   std::numeric_limits<double>::max()}) {
    EXPECT_NEAR(ApproximateLog(x), std::log(x),
                1e-13 * std::fabs(std::log(x)) + 1e-15)
        << x;
  }
  for (int i = 0; i < 10000; ++i) {
    const double x = std::exp(uniform(std::log(denorm_min), 709));
    EXPECT_NEAR(ApproximateLog(x), std::log(x),
                1e-13 * std::fabs(std::log(x)) + 1e-15)
        << x;
    const double t = std::exp(uniform(std::log(1e-18), std::log(37.0))) *
                     (i % 5 == 0 ? -1 : 1);
    EXPECT_NEAR(ApproximateExpm1(t), std::expm1(t),
                1e-13 * std::fabs(std::expm1(t)))
        << t;
  }
  EXPECT_EQ(ApproximateExpm1(0), 0);
  EXPECT_EQ(ApproximateExpm1(800), std::numeric_limits<double>::infinity());
  EXPECT_NEAR(ApproximateExpm1(709.7), std::expm1(709.7),
              1e-13 * std::expm1(709.7));
  EXPECT_EQ(ApproximateExpm1(-100), -1);
}

}  // namespace
}  // namespace rendix
