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
  for (std::int64_t rest = exponent; rest > 0; rest /= 2) {
    if (rest % 2 != 0) result = Times(result, base);
    if (rest > 1) base = Times(base, base);
  }
  return result;
}

}  // namespace

double NextDown(double x) {
  if (x == 0) return x;
  if (std::isinf(x)) return std::numeric_limits<double>::max();
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) - 1);
}

double NextUp(double x) {
  if (std::isinf(x)) return x;
  // The largest double's successor in the encoding is infinity.
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + 1);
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
  if (year.lower > 1) {
    double c = NextUp(0.5 / NextDown(year.lower - 1));
    if (units > c) {
      double grown = NextDown(growth.lower * NextDown(units - c));
      lower = std::max(units, NextDown(c + grown));
    }
  }
  double d = NextUp(0.5 / NextDown(year.upper - 1));
  double upper = NextUp(growth.upper * NextUp(units + d));
  constexpr double kUnit = 0x1p-1074;
  return {NextDown(lower * kUnit), NextUp(upper * kUnit)};
}

}  // namespace rendix
