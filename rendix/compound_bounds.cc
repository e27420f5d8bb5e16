#include "rendix/compound_bounds.h"

#include <bit>
#include <cmath>
#include <limits>

namespace rendix {

namespace {

// Bounds on the product of two enclosed values.
ValueBounds Times(const ValueBounds& a, const ValueBounds& b) {
  return {NextDown(a.lower * b.lower), NextUp(a.upper * b.upper)};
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
  // One year's growth with its rounding: see the header.
  constexpr double kShrink = 1 - 0x1p-52;
  constexpr double kStretch = 1 + 0x1p-52;
  ValueBounds base{NextDown(factor.low * kShrink),
                   NextUp(factor.high * kStretch)};
  // value * base^years, by squaring.
  ValueBounds result{value, value};
  for (std::int64_t rest = years; rest > 0; rest /= 2) {
    if (rest % 2 != 0) result = Times(result, base);
    if (rest > 1) base = Times(base, base);
  }
  return result;
}

}  // namespace rendix
