/*
 * Encloses a compound value in two ways. BoundsAfter raises the widened yearly growth to a power
 * and applies it to the starting value; StandingFromLogarithms adds logarithms instead and takes
 * those of growth and threshold ready made from LogGrowthBounds and LogThresholdBounds, so that
 * they can serve many values. Both rest on widening outward for rounding, so an operation added
 * here needs its own allowance.
 */
#include "rendix/compound_bounds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace rendix {

namespace {

// Bounds on the product of two enclosed values.
ValueBounds Times(const ValueBounds& a, const ValueBounds& b) {
  return {NextDown(a.lower * b.lower), NextUp(a.upper * b.upper)};
}

// Bounds on base^exponent, by squaring.
ValueBounds Power(ValueBounds base, std::int64_t exponent) {
  ValueBounds result{1, 1};
  // For exponent 5 the loop sees 5, 2 and 1: result becomes base, base turns into its 2nd and 4th
  // power, and the last pass gives base^5 without an unused squaring.
  for (std::int64_t rest = exponent; rest > 0; rest /= 2) {
    if (rest % 2 != 0) result = Times(result, base);
    if (rest > 1) base = Times(base, base);
  }
  return result;
}

// ln 2, rounded to a double (within a relative 2^-53 of it).
constexpr double kLn2 = 0.6931471805599453;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kExponentOfOne = std::uint64_t{1023} << 52;

}  // namespace

ValueBounds LogBounds(double x) {
  int exponent = 0;
  if (x < std::numeric_limits<double>::min()) {  // subnormal: scaled exactly
    x *= 0x1p64;
    exponent = -64;
  }
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  exponent += static_cast<int>(bits >> 52) - 1023;
  double m = std::bit_cast<double>((bits & kFractionMask) | kExponentOfOne);
  // Keeps m near 1, where the series converges fast: 3 is 1.5 * 2^1 and becomes 0.75 * 2^2, so s
  // is about -0.143.
  if (m > kSqrt2) {
    m *= 0.5;
    ++exponent;
  }
  const double s = (m - 1) / (m + 1);
  const double s2 = s * s;
  double sum_of_powers = 1.0 / 21;  // s^0 + s^2/3 + s^4/5 + ... + s^20/21
  for (int k = 19; k >= 1; k -= 2) sum_of_powers = sum_of_powers * s2 + 1.0 / k;
  const double series = 2 * s * sum_of_powers;
  double s22 = s2;
  // Ten multiplications take s^2 to s^22, the first power the sum leaves out.
  for (int k = 1; k < 11; ++k) s22 *= s2;
  const double power_part = exponent * kLn2;
  const double sum = power_part + series;
  const double margin = std::fabs(s) * (s22 / 11 + 2e-14) +
                        0x1p-50 * (std::fabs(power_part) + std::fabs(series));
  return {sum - margin, sum + margin};
}

ValueBounds LogGrowthBounds(FactorBounds factor) {
  const double low = NextDown(factor.low * (1 - 0x1p-52));
  const double high = NextUp(factor.high * (1 + 0x1p-52));
  return {LogBounds(low).lower, LogBounds(high).upper};
}

ValueBounds LogThresholdBounds(double threshold) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (threshold == kInfinity) return {709.78, 709.79};
  if (!(threshold >= std::numeric_limits<double>::min())) {
    return {-kInfinity, kInfinity};
  }
  return LogBounds(threshold);
}

Standing StandingFromLogarithms(double value, ValueBounds log_growth,
                                std::int64_t years, ValueBounds log_threshold) {
  // LogBounds would read infinity as an ordinary 2^1024, so it is turned away here; the negated
  // comparisons catch NaN as well.
  if (!(log_growth.lower > 0) ||
      !(value >= std::numeric_limits<double>::min()) ||
      value == std::numeric_limits<double>::infinity()) {
    return Standing::kOpen;
  }
  const ValueBounds log_value = LogBounds(value);
  const double n = static_cast<double>(years);  // exact
  const double lowest =
      log_value.lower + n * log_growth.lower -
      0x1p-50 * (std::fabs(log_value.lower) + n * std::fabs(log_growth.lower));
  const double highest =
      log_value.upper + n * log_growth.upper +
      0x1p-50 * (std::fabs(log_value.upper) + n * std::fabs(log_growth.upper));
  // Overlapping bounds stay open, and so does an infinitely wide threshold, as neither strict
  // comparison can then hold.
  if (lowest > log_threshold.upper) return Standing::kReached;
  if (highest < log_threshold.lower) return Standing::kBelow;
  return Standing::kOpen;
}

ValueBounds BoundsAfter(double value, FactorBounds factor, std::int64_t years) {
  if (years == 0) return {value, value};
  // L and H of the header, and their powers.
  ValueBounds year{NextDown(factor.low * (1 - 0x1p-52)),
                   NextUp(factor.high * (1 + 0x1p-52))};
  ValueBounds growth = Power(year, years);
  if (value >= std::numeric_limits<double>::min()) {
    return Times({value, value}, growth);
  }
  // In units of the smallest subnormal q = 2^-1074, where the rounding is
  // at most half a unit (both scalings are exact).
  const double units = value * 0x1p1000 * 0x1p74;
  double lower = units;
  // At a factor of 1, L is below 1 and no c exists. At 1.001, c is about 500 units: a start of 499
  // keeps itself as lower bound, one of 600 grows from the 100 above c.
  if (year.lower > 1) {
    double c = NextUp(0.5 / NextDown(year.lower - 1));
    if (units > c) {
      double grown = NextDown(growth.lower * NextDown(units - c));
      lower = std::max(units, NextDown(c + grown));
    }
  }
  // H is widened upward and so exceeds 1 even for a factor of 1, which keeps the divisor positive;
  // d is then about 2^50 units.
  double d = NextUp(0.5 / NextDown(year.upper - 1));
  double upper = NextUp(growth.upper * NextUp(units + d));
  constexpr double kUnit = 0x1p-1074;
  return {NextDown(lower * kUnit), NextUp(upper * kUnit)};
}

}  // namespace rendix
