// Arithmetic with a 64-bit significand and a 15-bit exponent (the 80-bit
// extended format), rounded to nearest, ties to even, after every operation.
//
// Two implementations share one interface. NativeExtended wraps long double
// and is exact only where long double is that format (x87); EmulatedExtended
// computes the same bits from integers on every platform. Extended is the one
// the program uses: the native type where it exists, unless the build asks
// for the emulation. Every operation is exact up to its one rounding, covers
// the whole exponent range of the format (subnormals, overflow to infinity)
// and follows the usual rules for zeros, infinities and NaN.
#ifndef RENDIX_EXTENDED_H_
#define RENDIX_EXTENDED_H_

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include "rendix/extended_config.h"

namespace rendix {

// The fields of an 80-bit extended value, as the format stores them: the
// significand carries its integer bit explicitly.
struct ExtendedBits {
  bool negative = false;
  std::uint16_t biased_exponent = 0;  // 0 for zero and subnormals, 0x7FFF for
                                      // infinities and NaN
  std::uint64_t significand = 0;

  friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

// True where long double is the 80-bit extended format.
inline constexpr bool kNativeExtendedAvailable =
    std::numeric_limits<long double>::digits == 64 &&
    std::numeric_limits<long double>::max_exponent == 16384 &&
    std::numeric_limits<long double>::has_denorm == std::denorm_present;

// The extended arithmetic in integers: portable, bit for bit the x87 results.
class EmulatedExtended {
 public:
  // +0.
  constexpr EmulatedExtended() = default;

  // Exact conversions.
  static EmulatedExtended FromDouble(double value);
  static EmulatedExtended FromInteger(std::int64_t value);
  // The value that `bits` encode. Requires an encoding the format produces:
  // the integer bit set exactly when the exponent field is not 0. For the
  // tests, as are Bits and IsNan: the search never looks at the encoding.
  static EmulatedExtended FromBits(const ExtendedBits& bits);

  friend EmulatedExtended operator+(const EmulatedExtended& a,
                                    const EmulatedExtended& b);
  friend EmulatedExtended operator-(const EmulatedExtended& a,
                                    const EmulatedExtended& b);
  friend EmulatedExtended operator*(const EmulatedExtended& a,
                                    const EmulatedExtended& b);
  friend EmulatedExtended operator/(const EmulatedExtended& a,
                                    const EmulatedExtended& b);
  EmulatedExtended Abs() const;
  // (factor * value).ToDouble() for a double value: the product rounded to
  // the extended format, then to double. One year of growth, computed
  // directly where both operands and the product are normal.
  static double MultiplyToDouble(const EmulatedExtended& factor, double value);

  // Exact comparisons; NaN is unordered, -0 equals +0.
  friend std::partial_ordering operator<=>(const EmulatedExtended& a,
                                           const EmulatedExtended& b);
  friend bool operator==(const EmulatedExtended& a, const EmulatedExtended& b) {
    return (a <=> b) == 0;
  }
  friend std::partial_ordering operator<=>(const EmulatedExtended& a,
                                           double b) {
    return a <=> FromDouble(b);
  }
  friend bool operator==(const EmulatedExtended& a, double b) {
    return (a <=> b) == 0;
  }

  // Rounded to the nearest double, ties to even; subnormal results and
  // overflow to infinity included.
  double ToDouble() const;
  // Rounded to the nearest integer, ties to even; empty when that integer
  // does not fit in 64 bits, or for an infinity or NaN.
  std::optional<std::int64_t> RoundToInt64() const;

  // For the tests: the encoding, and whether it is a NaN.
  ExtendedBits Bits() const { return bits_; }
  bool IsNan() const;

 private:
  explicit EmulatedExtended(const ExtendedBits& bits) : bits_(bits) {}

  ExtendedBits bits_;
};

// The extended arithmetic of long double. Its results are those of the
// 80-bit format only where kNativeExtendedAvailable holds.
class NativeExtended {
 public:
  // +0.
  constexpr NativeExtended() = default;

  static NativeExtended FromDouble(double value) {
    return NativeExtended(value);
  }
  static NativeExtended FromInteger(std::int64_t value) {
    return NativeExtended(static_cast<long double>(value));
  }
  // As EmulatedExtended::FromBits, for the tests.
  static NativeExtended FromBits(const ExtendedBits& bits);

  friend NativeExtended operator+(NativeExtended a, NativeExtended b) {
    return NativeExtended(a.value_ + b.value_);
  }
  friend NativeExtended operator-(NativeExtended a, NativeExtended b) {
    return NativeExtended(a.value_ - b.value_);
  }
  friend NativeExtended operator*(NativeExtended a, NativeExtended b) {
    return NativeExtended(a.value_ * b.value_);
  }
  friend NativeExtended operator/(NativeExtended a, NativeExtended b) {
    return NativeExtended(a.value_ / b.value_);
  }
  NativeExtended Abs() const { return NativeExtended(std::fabs(value_)); }
  // As EmulatedExtended::MultiplyToDouble.
  static double MultiplyToDouble(NativeExtended factor, double value) {
    return static_cast<double>(factor.value_ * static_cast<long double>(value));
  }

  friend std::partial_ordering operator<=>(NativeExtended a, NativeExtended b) {
    return a.value_ <=> b.value_;
  }
  friend bool operator==(NativeExtended a, NativeExtended b) {
    return a.value_ == b.value_;
  }
  friend std::partial_ordering operator<=>(NativeExtended a, double b) {
    return a.value_ <=> static_cast<long double>(b);
  }
  friend bool operator==(NativeExtended a, double b) {
    return a.value_ == static_cast<long double>(b);
  }

  double ToDouble() const { return static_cast<double>(value_); }
  std::optional<std::int64_t> RoundToInt64() const;

  // For the tests, as EmulatedExtended's.
  ExtendedBits Bits() const;
  bool IsNan() const { return value_ != value_; }

 private:
  explicit NativeExtended(long double value) : value_(value) {}

  long double value_ = 0;
};

// The arithmetic the program computes with.
inline constexpr bool kUsesNativeExtended =
    kNativeExtendedAvailable && !kForceEmulatedExtended;
using Extended =
    std::conditional_t<kUsesNativeExtended, NativeExtended, EmulatedExtended>;

}  // namespace rendix

#endif  // RENDIX_EXTENDED_H_
