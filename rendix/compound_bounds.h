// Bounds on a compound value many years ahead, from a closed form, so that
// the search can tell whether a candidate's value passes a threshold by the
// end of the term without growing it year by year.
//
// Why the bounds hold. One year turns a double v into
// v' = ToDouble(factor * v), the product rounded to the extended format and
// then to double. While the product is a normal number, each rounding to
// nearest changes it by a factor within 1 +- 2^-p (p = 64, then 53), so
//   factor * v * (1 - 2^-52) <= v' <= factor * v * (1 + 2^-52),
// as (1 + 2^-64)(1 + 2^-53) < 1 + 2^-52 and (1 - 2^-64)(1 - 2^-53) >
// 1 - 2^-52. The product is normal every year when the starting value is: a
// factor of at least 1 never lets the value fall (rounding is monotone and
// leaves a double as it is). A product beyond the double range rounds to
// infinity, which keeps the lower bound; and the upper bound below is then
// infinite too, as it lies above the product. After n years, by induction,
//   value * (factor_low * (1 - 2^-52))^n <= v_n
//                                       <= value * (factor_high * (1 +
//                                       2^-52))^n,
// where factor_low <= factor <= factor_high are doubles. These are computed
// in double, and each product r = rounded(a * b) is widened to the next
// double below (for the lower bound) or above (for the upper): a rounding to
// nearest moves a * b by at most half the gap to r's neighbour on that side,
// so the neighbour lies beyond a * b, also for subnormal and infinite r. The
// computed bounds therefore enclose the true ones. The only operations are
// double products and steps to a neighbour, exact or correctly rounded on
// every IEEE platform: the decisions are the same wherever the program runs,
// whichever implementation of the extended arithmetic it uses.
//
// Relative to the value the bounds are about 6 * n * 2^-52 wide (the
// rounding each year, and the factor's own enclosure; 5e-11 after 36,000
// years): they decide a threshold unless it lies that close to the compound
// value, and only there must the value be grown exactly.
#ifndef RENDIX_COMPOUND_BOUNDS_H_
#define RENDIX_COMPOUND_BOUNDS_H_

#include <cstdint>

namespace rendix {

// The neighbours of a non-negative double, below and above: 0 stays 0,
// infinity becomes the largest double (down) or stays (up).
double NextDown(double x);
double NextUp(double x);

// Doubles enclosing a growth factor: low <= factor <= high.
struct FactorBounds {
  double low;
  double high;
};

// The doubles next to the exact factor, in the arithmetic X (see
// rendix/extended.h); both are the factor itself where it is a double.
template <typename X>
FactorBounds BoundFactor(const X& factor) {
  double nearest = factor.ToDouble();
  FactorBounds bounds{nearest, nearest};
  if (X::FromDouble(nearest) < factor) bounds.high = NextUp(nearest);
  if (X::FromDouble(nearest) > factor) bounds.low = NextDown(nearest);
  return bounds;
}

// Bounds on a compound value: lower <= value <= upper.
struct ValueBounds {
  double lower;
  double upper;
};

// Bounds on what `years` further years of growth by a factor within
// `factor` make of `value`. Requires value >= the smallest normal double
// (infinity included), factor.low >= 1 and years >= 0.
ValueBounds BoundsAfter(double value, FactorBounds factor, std::int64_t years);

}  // namespace rendix

#endif  // RENDIX_COMPOUND_BOUNDS_H_
