#include "rendix/extended.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "rendix/uint128.h"

namespace rendix {

namespace {

// A binary floating-point format for rounding: results carry at most
// `precision` bits, are multiples of 2^min_exponent (below that come the
// subnormals' fixed quantum) and overflow at 2^limit_exponent.
struct BinaryFormat {
  int precision;
  int min_exponent;
  int limit_exponent;
};

constexpr BinaryFormat kExtendedFormat{64, -16445, 16384};
constexpr BinaryFormat kDoubleFormat{53, -1074, 1024};

// The extended format: a normal value's exponent field is the exponent of
// its integer bit plus kExtendedExponentBias, or of the significand's lowest
// bit plus kExtendedFieldBias; infinities and NaN have kSpecialField.
constexpr int kExtendedExponentBias = 16383;
constexpr int kExtendedFieldBias = kExtendedExponentBias + 63;
constexpr std::uint16_t kSpecialField = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// The double format, alike: 52 fraction bits below a hidden integer bit, an
// 11-bit exponent field, all ones for infinities and NaN.
constexpr int kDoubleFractionBits = 52;
constexpr int kDoubleExponentBias = 1023;
constexpr int kDoubleFieldBias = kDoubleExponentBias + kDoubleFractionBits;
constexpr int kDoubleSpecialField = 0x7FF;
constexpr int kDoubleLargestField = kDoubleSpecialField - 1;
constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << kDoubleFractionBits;
// The bits of an extended significand below a double's 53.
constexpr int kDroppedBits = 64 - (kDoubleFractionBits + 1);
constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << kDroppedBits) - 1;

// significand * 2^exponent, rounded to a format; significand 0 when the value
// rounded to zero.
struct Rounded {
  std::uint64_t significand = 0;
  int exponent = 0;
  bool overflow = false;
};

// Rounds m * 2^e (m > 0) to nearest, ties to even. `inexact` says that the
// true value lies a little above m * 2^e (less than one unit of m); callers
// that set it give m more bits than the format keeps. The one rounding that
// covers every case (any width of m, subnormal results, overflow); the
// product and the conversion to double, which the search runs every year,
// have fast paths for their normal case (NormalProduct, ToDouble).
Rounded RoundToFormat(const Uint128& m, int e, bool inexact,
                      const BinaryFormat& format) {
  int width = BitWidth(m);
  int quantum = std::max(e + width - format.precision, format.min_exponent);
  Rounded result;
  result.exponent = quantum;
  if (quantum <= e) {
    result.significand = ShiftLeft(m, e - quantum).low;
  } else {
    // The bit below the kept ones decides, the bits below it (and what lies
    // beyond m) break a tie upward, else the tie goes to the even neighbour.
    int shift = quantum - e;
    Uint128 kept = ShiftRight(m, shift);
    bool round_bit = shift <= 128 && BitAt(m, shift - 1);
    bool below = inexact || LowBitsNonzero(m, shift - 1);
    bool round_up = round_bit && (below || (kept.low & 1) != 0);
    result.significand = kept.low + (round_up ? 1 : 0);
    if (format.precision < 64 &&
        result.significand == std::uint64_t{1} << format.precision) {
      result.significand >>= 1;
      ++result.exponent;
    } else if (format.precision == 64 && round_up && result.significand == 0) {
      result.significand = kIntegerBit;  // the carry out of 64 bits
      ++result.exponent;
    }
  }
  result.overflow =
      result.significand != 0 &&
      BitWidth(result.significand) + result.exponent > format.limit_exponent;
  return result;
}

// What an encoding stands for: a class, and for finite nonzero values
// significand * 2^exponent.
enum class Kind { kZero, kFinite, kInfinite, kNan };

struct Unpacked {
  Kind kind = Kind::kZero;
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

Unpacked Unpack(const ExtendedBits& bits) {
  Unpacked u;
  u.negative = bits.negative;
  u.significand = bits.significand;
  if (bits.biased_exponent == kSpecialField) {
    u.kind = (bits.significand << 1) == 0 ? Kind::kInfinite : Kind::kNan;
  } else if (bits.significand == 0) {
    u.kind = Kind::kZero;
  } else {
    u.kind = Kind::kFinite;
    u.exponent = std::max<int>(bits.biased_exponent, 1) - kExtendedFieldBias;
  }
  return u;
}

// Shifts a nonzero significand up until its top bit is set.
void Normalize(Unpacked& u) {
  int shift = std::countl_zero(u.significand);
  u.significand <<= shift;
  u.exponent -= shift;
}

ExtendedBits ZeroBits(bool negative) { return {negative, 0, 0}; }
ExtendedBits InfinityBits(bool negative) {
  return {negative, kSpecialField, kIntegerBit};
}
// The NaN that the x87 unit produces for an invalid operation.
ExtendedBits NanBits() {
  return {true, kSpecialField, kIntegerBit | (kIntegerBit >> 1)};
}

ExtendedBits PackExtended(bool negative, const Rounded& r) {
  if (r.overflow) return InfinityBits(negative);
  if (r.significand == 0) return ZeroBits(negative);
  bool normal = (r.significand & kIntegerBit) != 0;
  return {
      negative,
      static_cast<std::uint16_t>(normal ? r.exponent + kExtendedFieldBias : 0),
      r.significand};
}

ExtendedBits RoundToExtended(bool negative, const Uint128& m, int e,
                             bool inexact = false) {
  return PackExtended(negative, RoundToFormat(m, e, inexact, kExtendedFormat));
}

ExtendedBits AddBits(const ExtendedBits& a_bits, const ExtendedBits& b_bits) {
  Unpacked a = Unpack(a_bits);
  Unpacked b = Unpack(b_bits);
  if (a.kind == Kind::kNan || b.kind == Kind::kNan) return NanBits();
  if (a.kind == Kind::kInfinite) {
    if (b.kind == Kind::kInfinite && a.negative != b.negative) return NanBits();
    return a_bits;
  }
  if (b.kind == Kind::kInfinite) return b_bits;
  if (a.kind == Kind::kZero) {
    return b.kind == Kind::kZero ? ZeroBits(a.negative && b.negative) : b_bits;
  }
  if (b.kind == Kind::kZero) return a_bits;

  // Both operands at 127 bits, so that an aligned sum cannot lose its carry
  // and at least 62 bits stay below the rounding point.
  Normalize(a);
  Normalize(b);
  Uint128 a_wide{a.significand >> 1, a.significand << 63};
  Uint128 b_wide{b.significand >> 1, b.significand << 63};
  if (a.exponent < b.exponent ||
      (a.exponent == b.exponent && a_wide < b_wide)) {
    std::swap(a, b);
    std::swap(a_wide, b_wide);
  }
  int distance = a.exponent - b.exponent;
  Uint128 b_aligned = ShiftRight(b_wide, distance);
  // Bits shifted out only matter as "a little more": fold them into the
  // lowest bit, which lies far below the rounding point.
  if (LowBitsNonzero(b_wide, distance)) b_aligned.low |= 1;
  if (a.negative == b.negative) {
    return RoundToExtended(a.negative, Add(a_wide, b_aligned), a.exponent - 63);
  }
  Uint128 difference = Subtract(a_wide, b_aligned);
  if (difference == Uint128{}) return ZeroBits(false);
  return RoundToExtended(a.negative, difference, a.exponent - 63);
}

// The common case of a product, rounded directly: two normal operands give
// a product of 127 or 128 bits, and a normal result needs no subnormal
// quantum. Empty when the result is not normal. It exists because the
// search multiplies every year of every candidate it grows, and the general
// rounding's shifts and width counts cost that loop most of its time.
std::optional<ExtendedBits> NormalProduct(bool negative, const Uint128& product,
                                          int exponent) {
  int drop = (product.high >> 63) != 0 ? 64 : 63;
  std::uint64_t kept =
      drop == 64 ? product.high : (product.high << 1) | (product.low >> 63);
  std::uint64_t rest =
      drop == 64 ? product.low : product.low << 1;  // at the top
  bool round_up = (rest >> 63) != 0 && ((rest << 1) != 0 || (kept & 1) != 0);
  int field = exponent + drop + kExtendedFieldBias;
  kept += round_up ? 1 : 0;
  if (kept == 0) {
    kept = kIntegerBit;
    ++field;
  }
  if (field < 1 || field >= kSpecialField) return std::nullopt;
  return ExtendedBits{negative, static_cast<std::uint16_t>(field), kept};
}

// A normal extended value that lies in the range of normal doubles, rounded
// to double here directly: the search converts every year's value, and the
// general rounding would cost that loop most of its time. Drop 11 bits,
// round, and let a carry move to the next exponent (or to infinity). Empty
// for other values.
std::optional<double> NormalToDouble(const ExtendedBits& bits) {
  int double_field =
      bits.biased_exponent - kExtendedExponentBias + kDoubleExponentBias;
  if (bits.biased_exponent == 0 || bits.biased_exponent == kSpecialField ||
      double_field < 1 || double_field > kDoubleLargestField) {
    return std::nullopt;
  }
  const std::uint64_t sign = bits.negative ? std::uint64_t{1} << 63 : 0;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDroppedBits - 1);
  std::uint64_t kept = bits.significand >> kDroppedBits;
  std::uint64_t rest = bits.significand & kDroppedMask;
  if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
  if (kept == kHiddenBit << 1) {
    kept >>= 1;
    ++double_field;
  }
  if (double_field > kDoubleLargestField) {
    return std::bit_cast<double>(sign | std::uint64_t{kDoubleSpecialField}
                                            << kDoubleFractionBits);
  }
  return std::bit_cast<double>(
      sign | (static_cast<std::uint64_t>(double_field) << kDoubleFractionBits) |
      (kept & (kHiddenBit - 1)));
}

ExtendedBits MultiplyBits(const ExtendedBits& a_bits,
                          const ExtendedBits& b_bits) {
  Unpacked a = Unpack(a_bits);
  Unpacked b = Unpack(b_bits);
  bool negative = a.negative != b.negative;
  if (a.kind == Kind::kNan || b.kind == Kind::kNan) return NanBits();
  if (a.kind == Kind::kInfinite || b.kind == Kind::kInfinite) {
    if (a.kind == Kind::kZero || b.kind == Kind::kZero) return NanBits();
    return InfinityBits(negative);
  }
  if (a.kind == Kind::kZero || b.kind == Kind::kZero) return ZeroBits(negative);
  Uint128 product = Multiply(a.significand, b.significand);
  int exponent = a.exponent + b.exponent;
  if (a_bits.biased_exponent != 0 && b_bits.biased_exponent != 0) {
    std::optional<ExtendedBits> normal =
        NormalProduct(negative, product, exponent);
    if (normal) return *normal;
  }
  return RoundToExtended(negative, product, exponent);
}

ExtendedBits DivideBits(const ExtendedBits& a_bits,
                        const ExtendedBits& b_bits) {
  Unpacked a = Unpack(a_bits);
  Unpacked b = Unpack(b_bits);
  bool negative = a.negative != b.negative;
  if (a.kind == Kind::kNan || b.kind == Kind::kNan) return NanBits();
  if (a.kind == Kind::kInfinite) {
    return b.kind == Kind::kInfinite ? NanBits() : InfinityBits(negative);
  }
  if (b.kind == Kind::kInfinite) return ZeroBits(negative);
  if (b.kind == Kind::kZero) {
    return a.kind == Kind::kZero ? NanBits() : InfinityBits(negative);
  }
  if (a.kind == Kind::kZero) return ZeroBits(negative);

  // The quotient of the normalized significands lies between 1/2 and 2;
  // scaled by 2^64 or 2^65 it has 65 bits, one beyond the result's 64, and
  // the remainder tells whether more follows.
  Normalize(a);
  Normalize(b);
  int scale = a.significand >= b.significand ? 64 : 65;
  // The quotient's top bit is 1; what is left below it is less than the
  // divisor (the shift may wrap past 2^64, the difference does not).
  std::uint64_t rest =
      (scale == 64 ? a.significand : a.significand << 1) - b.significand;
  std::uint64_t remainder = 0;
  std::uint64_t low_bits = DivideWide(rest, 0, b.significand, remainder);
  return RoundToExtended(negative, {1, low_bits},
                         a.exponent - b.exponent - scale, remainder != 0);
}

}  // namespace

EmulatedExtended EmulatedExtended::FromDouble(double value) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  bool negative = (bits >> 63) != 0;
  int field = static_cast<int>((bits >> kDoubleFractionBits) &
                               static_cast<std::uint64_t>(kDoubleSpecialField));
  std::uint64_t fraction = bits & (kHiddenBit - 1);
  if (field == kDoubleSpecialField) {
    return EmulatedExtended(fraction == 0 ? InfinityBits(negative) : NanBits());
  }
  if (field != 0) {  // normal: the significand moves up to the integer bit
    return EmulatedExtended(
        {negative,
         static_cast<std::uint16_t>(field - kDoubleExponentBias +
                                    kExtendedExponentBias),
         (fraction | kHiddenBit) << kDroppedBits});
  }
  if (fraction == 0) return EmulatedExtended(ZeroBits(negative));
  // A subnormal double: fraction * 2^-1074, normal in the wider format.
  return EmulatedExtended(
      RoundToExtended(negative, {0, fraction}, 1 - kDoubleFieldBias));
}

EmulatedExtended EmulatedExtended::FromInteger(std::int64_t value) {
  if (value == 0) return EmulatedExtended();
  bool negative = value < 0;
  // The magnitude in unsigned arithmetic, so that INT64_MIN has one too.
  std::uint64_t magnitude = negative ? ~static_cast<std::uint64_t>(value) + 1
                                     : static_cast<std::uint64_t>(value);
  return EmulatedExtended(RoundToExtended(negative, {0, magnitude}, 0));
}

EmulatedExtended EmulatedExtended::FromBits(const ExtendedBits& bits) {
  return EmulatedExtended(bits);
}

EmulatedExtended operator+(const EmulatedExtended& a,
                           const EmulatedExtended& b) {
  return EmulatedExtended(AddBits(a.bits_, b.bits_));
}

EmulatedExtended operator-(const EmulatedExtended& a,
                           const EmulatedExtended& b) {
  ExtendedBits negated = b.bits_;
  negated.negative = !negated.negative;
  return EmulatedExtended(AddBits(a.bits_, negated));
}

EmulatedExtended operator*(const EmulatedExtended& a,
                           const EmulatedExtended& b) {
  return EmulatedExtended(MultiplyBits(a.bits_, b.bits_));
}

EmulatedExtended operator/(const EmulatedExtended& a,
                           const EmulatedExtended& b) {
  return EmulatedExtended(DivideBits(a.bits_, b.bits_));
}

double EmulatedExtended::MultiplyToDouble(const EmulatedExtended& factor,
                                          double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const int field = static_cast<int>((bits >> kDoubleFractionBits) &
                                     std::uint64_t{kDoubleSpecialField});
  const ExtendedBits& f = factor.bits_;
  if (field != 0 && field != kDoubleSpecialField && f.biased_exponent != 0 &&
      f.biased_exponent != kSpecialField) {
    // The double's significand moved up to 64 bits, as FromDouble does.
    const std::uint64_t significand = ((bits & (kHiddenBit - 1)) | kHiddenBit)
                                      << kDroppedBits;
    const int exponent = (field - kDoubleFieldBias - kDroppedBits) +
                         (f.biased_exponent - kExtendedFieldBias);
    std::optional<ExtendedBits> product =
        NormalProduct(f.negative != (bits >> 63 != 0),
                      Multiply(f.significand, significand), exponent);
    if (product) {
      std::optional<double> rounded = NormalToDouble(*product);
      if (rounded) return *rounded;
    }
  }
  return (factor * FromDouble(value)).ToDouble();
}

EmulatedExtended EmulatedExtended::Abs() const {
  ExtendedBits bits = bits_;
  bits.negative = false;
  return EmulatedExtended(bits);
}

bool EmulatedExtended::IsNan() const {
  return Unpack(bits_).kind == Kind::kNan;
}

std::partial_ordering operator<=>(const EmulatedExtended& a,
                                  const EmulatedExtended& b) {
  Unpacked ua = Unpack(a.bits_);
  Unpacked ub = Unpack(b.bits_);
  if (ua.kind == Kind::kNan || ub.kind == Kind::kNan) {
    return std::partial_ordering::unordered;
  }
  if (ua.kind == Kind::kZero && ub.kind == Kind::kZero) {
    return std::partial_ordering::equivalent;
  }
  bool a_negative = ua.negative && ua.kind != Kind::kZero;
  bool b_negative = ub.negative && ub.kind != Kind::kZero;
  if (a_negative != b_negative) {
    return a_negative ? std::partial_ordering::less
                      : std::partial_ordering::greater;
  }
  // Encodings of one sign order by magnitude as (exponent field, significand).
  std::partial_ordering order =
      a.bits_.biased_exponent <=> b.bits_.biased_exponent;
  if (order == 0) order = a.bits_.significand <=> b.bits_.significand;
  return a_negative ? 0 <=> order : order;
}

double EmulatedExtended::ToDouble() const {
  Unpacked u = Unpack(bits_);
  std::uint64_t sign = u.negative ? std::uint64_t{1} << 63 : 0;
  std::uint64_t infinity = std::uint64_t{kDoubleSpecialField}
                           << kDoubleFractionBits;
  switch (u.kind) {
    case Kind::kNan:
      return std::numeric_limits<double>::quiet_NaN();
    case Kind::kInfinite:
      return std::bit_cast<double>(sign | infinity);
    case Kind::kZero:
      return std::bit_cast<double>(sign);
    case Kind::kFinite:
      break;
  }
  std::optional<double> direct = NormalToDouble(bits_);
  if (direct) return *direct;
  Rounded r =
      RoundToFormat({0, u.significand}, u.exponent, false, kDoubleFormat);
  if (r.overflow) return std::bit_cast<double>(sign | infinity);
  bool normal = (r.significand & kHiddenBit) != 0;
  std::uint64_t field =
      normal ? static_cast<std::uint64_t>(r.exponent + kDoubleFieldBias) : 0;
  return std::bit_cast<double>(sign | (field << kDoubleFractionBits) |
                               (r.significand & (kHiddenBit - 1)));
}

std::optional<std::int64_t> EmulatedExtended::RoundToInt64() const {
  Unpacked u = Unpack(bits_);
  if (u.kind == Kind::kZero) return 0;
  if (u.kind != Kind::kFinite) return std::nullopt;
  std::uint64_t magnitude = 0;
  if (u.exponent >= 0) {
    if (BitWidth(u.significand) + u.exponent > 64) return std::nullopt;
    magnitude = u.significand << u.exponent;
  } else if (u.exponent >= -64) {
    int shift = -u.exponent;
    std::uint64_t kept = shift == 64 ? 0 : u.significand >> shift;
    std::uint64_t rest = u.significand - (shift == 64 ? 0 : kept << shift);
    std::uint64_t half = std::uint64_t{1} << (shift - 1);
    bool round_up = rest > half || (rest == half && (kept & 1) != 0);
    magnitude = kept + (round_up ? 1 : 0);
  }  // below 2^-1 in magnitude: rounds to 0
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
  if (u.negative) {
    if (magnitude > kLimit) return std::nullopt;
    return static_cast<std::int64_t>(~magnitude + 1);
  }
  if (magnitude >= kLimit) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

// Where long double is the 80-bit format, its ten bytes are the fields
// themselves (little-endian: the significand, then sign and exponent), so
// the conversions are copies. Elsewhere the type computes nothing of this
// format, and the conversions go through double only so that the class
// still builds.
NativeExtended NativeExtended::FromBits(const ExtendedBits& bits) {
  if constexpr (kNativeExtendedAvailable) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint16_t top = static_cast<std::uint16_t>(
        (bits.negative ? 0x8000 : 0) | bits.biased_exponent);
    std::memcpy(bytes, &bits.significand, sizeof bits.significand);
    std::memcpy(bytes + sizeof bits.significand, &top, sizeof top);
    long double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return NativeExtended(value);
  } else {
    return NativeExtended(EmulatedExtended::FromBits(bits).ToDouble());
  }
}

ExtendedBits NativeExtended::Bits() const {
  if constexpr (kNativeExtendedAvailable) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &value_, sizeof value_);
    std::uint64_t significand = 0;
    std::uint16_t top = 0;
    std::memcpy(&significand, bytes, sizeof significand);
    std::memcpy(&top, bytes + sizeof significand, sizeof top);
    if ((top & 0x7FFF) == kSpecialField && (significand << 1) != 0) {
      return NanBits();  // every NaN as the one the emulation makes
    }
    return {(top & 0x8000) != 0, static_cast<std::uint16_t>(top & 0x7FFF),
            significand};
  } else {
    return EmulatedExtended::FromDouble(static_cast<double>(value_)).Bits();
  }
}

std::optional<std::int64_t> NativeExtended::RoundToInt64() const {
  const long double magnitude = std::fabs(value_);
  if (!(magnitude < 0x1p64L)) return std::nullopt;  // also NaN
  // Below 2^64 the conversion truncates exactly and leaves an exact
  // fraction; from 2^63 on there is none, so the rounding cannot carry past
  // 64 bits.
  std::uint64_t whole = static_cast<std::uint64_t>(magnitude);
  const long double fraction = magnitude - static_cast<long double>(whole);
  if (fraction > 0.5L || (fraction == 0.5L && (whole & 1) != 0)) ++whole;
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
  if (value_ < 0) {
    if (whole > kLimit) return std::nullopt;
    return static_cast<std::int64_t>(~whole + 1);
  }
  if (whole >= kLimit) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

}  // namespace rendix
