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
// The same bounds through logarithms, for a normal value:
//   ln(value) + n * ln(L) <= ln(v_n) <= ln(value) + n * ln(H),
// a product beyond the double range included (v_n is then infinite, above
// any bound). A logarithm is e * ln 2 + ln(m) for x = m * 2^e with m within
// [1/sqrt(2), sqrt(2)], and ln(m) = 2 * (s + s^3/3 + s^5/5 + ...) with
// s = (m - 1) / (m + 1), |s| <= 0.1716; eleven terms leave out less than
// |s| * s^22 / 11. Every operation after that rounds by a relative 2^-53 of
// its operands at most; the margins allow 2^-50 of them, and 2e-14 * |s|
// for the terms of the series. So a comparison of these logarithms with a
// threshold's decides the same as the bounds themselves, only less often
// (their width grows by a relative 2^-48 or so), and costs the same for
// every term, where the powers above square once per bit of it.
//
// From a normal value the bounds are about 6 * n * 2^-52 wide relative to
// it (the rounding each year, and the factor's own enclosure; 5e-11 after
// 36,000 years): they decide a threshold unless it lies that close to the
// compound value, and only there must the value be grown exactly. From a
// subnormal one they are wide (within a few hundred units the rounding is
// coarse), but they still decide the candidates far from the answer.
#ifndef RENDIX_COMPOUND_BOUNDS_H_
#define RENDIX_COMPOUND_BOUNDS_H_

#include <bit>
#include <cstdint>
#include <limits>

namespace rendix {

// The neighbours of a non-negative double, below and above: 0 stays 0,
// infinity becomes the largest double (down) or stays (up). Inline, as the
// bounds take a step after every operation.
inline double NextDown(double x) {
  if (x == 0) return x;
  if (x == std::numeric_limits<double>::infinity()) {
    return std::numeric_limits<double>::max();
  }
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) - 1);
}
inline double NextUp(double x) {
  if (x == std::numeric_limits<double>::infinity()) return x;
  // The largest double's successor in the encoding is infinity.
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) + 1);
}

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

// What bounds tell of a compound value against a threshold: it lies below
// it, it reaches it, or they cannot tell.
enum class Standing { kBelow, kReached, kOpen };

// Bounds on the natural logarithm of a positive finite double:
// lower <= ln(x) <= upper.
ValueBounds LogBounds(double x);

// Bounds on the logarithm of one year's growth by a factor within `factor`:
// lower <= ln(L) and ln(H) <= upper for the L and H above.
ValueBounds LogGrowthBounds(FactorBounds factor);

// Bounds on the logarithm of a threshold for StandingFromLogarithms: of the
// threshold itself where it is a normal double; for infinity, of the point
// where a value runs out of range (between e^709.78 and 2^1024 < e^709.79);
// infinitely wide, deciding nothing, for a subnormal threshold.
ValueBounds LogThresholdBounds(double threshold);

// The standing against a threshold (with `log_threshold` from
// LogThresholdBounds) of what `years` further years of growth make of
// `value` (with `log_growth` from LogGrowthBounds), from logarithms: a few
// dozen operations whatever the term, where BoundsAfter squares once per bit
// of it. Their bounds are a little wider than BoundsAfter's, so they answer
// kOpen a little more often. Requires years >= 0; kOpen for a value that is
// not a normal double and for a growth whose lower bound is not above 0.
Standing StandingFromLogarithms(double value, ValueBounds log_growth,
                                std::int64_t years, ValueBounds log_threshold);

}  // namespace rendix

#endif  // RENDIX_COMPOUND_BOUNDS_H_
