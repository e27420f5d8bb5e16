// Bounds on a compound value many years ahead, from a closed form, so that
// the search can tell whether a candidate's value passes a threshold by the
// end of the term without growing it year by year.
//
// Why the bounds hold. One year turns a double v into
// v' = ToDouble(factor * v), the product rounded to the extended format and
// then to double. Rounding to nearest with p bits moves a normal number by
// a factor within 1 +- 2^-p (p = 64, then 53); a double below 2^-1022 is
// a multiple of the unit q = 2^-1074 and moves by at most q / 2. So
//   v' >= factor * v * (1 - 2^-52) - q / 2,
//   v' <= factor * v * (1 + 2^-52) + q / 2,
// as (1 + 2^-64)(1 + 2^-53) < 1 + 2^-52 and (1 - 2^-64)(1 - 2^-53) >
// 1 - 2^-52. A product beyond the double range rounds to infinity, which
// keeps the lower bound; the upper bound below is then infinite too, as it
// lies above the product. A factor of at least 1 never lets the value fall
// (rounding is monotone and leaves a double as it is).
//
// From a normal value the product stays normal, the q / 2 drops out, and
// after n years, with doubles factor_low <= factor <= factor_high,
//   L = factor_low * (1 - 2^-52),  H = factor_high * (1 + 2^-52),
//   value * L^n <= v_n <= value * H^n.
// From a subnormal value, counted in units q (u = value / q), the steps are
// affine: u' >= L * u - 1/2 and u' <= H * u + 1/2. For any c >= 1 / (2(L - 1))
// this gives u' - c >= L * (u - c), and for any d >= 1 / (2(H - 1))
// u' + d <= H * (u + d); so after n years
//   c + L^n * (u - c) <= u_n <= H^n * (u + d),
// the lower one of use where u > c (else u itself bounds u_n from below).
//
// All of it is computed in double, and each result r of a rounded operation
// is widened to the next double below (for a lower bound) or above (for an
// upper one): rounding to nearest moves the exact result by at most half
// the gap to r's neighbour on that side, so the neighbour lies beyond it,
// also for subnormal and infinite r. The computed bounds therefore enclose
// the true ones. The only operations are double arithmetic and steps to a
// neighbour, correctly rounded on every IEEE platform: the decisions are the
// same wherever the program runs, whichever implementation of the extended
// arithmetic it uses.
//
// From a normal value the bounds are about 6 * n * 2^-52 wide relative to
// it (the rounding each year, and the factor's own enclosure; 5e-11 after
// 36,000 years): they decide a threshold unless it lies that close to the
// compound value, and only there must the value be grown exactly. From a
// subnormal one they are wide (within a few hundred units the rounding is
// coarse), but they still decide the candidates far from the answer.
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
// `factor` make of `value`. Requires value > 0 (infinity included),
// factor.low >= 1 and years >= 0.
ValueBounds BoundsAfter(double value, FactorBounds factor, std::int64_t years);

}  // namespace rendix

#endif  // RENDIX_COMPOUND_BOUNDS_H_
