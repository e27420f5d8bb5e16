#include "rendix/rate_guess.h"

#include <bit>
#include <cstdint>
#include <limits>

#include "rendix/compound_bounds.h"

namespace rendix {

namespace {

constexpr double kLn2 = 0.6931471805599453;

// e^r for |r| <= ln(2) / 2, less 1: its Taylor series to the 16th power,
// which leaves out less than 1e-17.
double Expm1Near0(double r) {
  double term = r;
  double sum = r;
  for (int k = 2; k <= 16; ++k) {
    term *= r / k;
    sum += term;
  }
  return sum;
}

// 2^k for an integer k within the range of normal doubles.
double PowerOfTwo(int k) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

}  // namespace

double ApproximateLog(double x) {
  // The middle of LogBounds' enclosure, within 1e-14 relative of ln(x).
  const ValueBounds bounds = LogBounds(x);
  return bounds.lower + (bounds.upper - bounds.lower) / 2;
}

double ApproximateExpm1(double t) {
  if (t > 709.8) return std::numeric_limits<double>::infinity();
  if (t < -40) return -1;
  if (t >= -kLn2 / 2 && t <= kLn2 / 2) return Expm1Near0(t);
  // t = k ln 2 + r with |r| <= ln(2) / 2 or a little more.
  const int k = static_cast<int>(t / kLn2 + (t < 0 ? -0.5 : 0.5));
  const double r = t - k * kLn2;
  const double power = Expm1Near0(r) + 1;
  // 2^k may lie just beyond the largest double where e^t does not.
  if (k > 1023) return power * PowerOfTwo(1023) * 2;
  return power * PowerOfTwo(k) - 1;
}

}  // namespace rendix
