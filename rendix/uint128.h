// An unsigned 128-bit integer in two 64-bit halves, with the few operations
// that the emulated extended arithmetic needs: exact products, aligned sums
// and differences, shifts, and a wide division. Portable C++, without a
// compiler extension.
#ifndef RENDIX_UINT128_H_
#define RENDIX_UINT128_H_

#include <bit>
#include <compare>
#include <cstdint>

namespace rendix {

// high * 2^64 + low.
struct Uint128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend auto operator<=>(const Uint128&, const Uint128&) = default;
};

// The number of bits up to the highest one set; 0 for 0.
inline int BitWidth(std::uint64_t x) {
  return static_cast<int>(std::bit_width(x));
}

inline int BitWidth(const Uint128& x) {
  return x.high != 0 ? 64 + BitWidth(x.high) : BitWidth(x.low);
}

// x * 2^n; requires 0 <= n < 128 and no bit to fall off the top.
inline Uint128 ShiftLeft(const Uint128& x, int n) {
  if (n == 0) return x;
  if (n >= 64) return {x.low << (n - 64), 0};
  return {(x.high << n) | (x.low >> (64 - n)), x.low << n};
}

// floor(x / 2^n) for any n >= 0.
inline Uint128 ShiftRight(const Uint128& x, int n) {
  if (n == 0) return x;
  if (n >= 128) return {};
  if (n >= 64) return {0, x.high >> (n - 64)};
  return {x.high >> n, (x.low >> n) | (x.high << (64 - n))};
}

// The n lowest bits set, for 0 <= n <= 64.
inline std::uint64_t LowMask(int n) {
  return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
}

// Whether any of the n lowest bits of x is set, for any n >= 0.
inline bool LowBitsNonzero(const Uint128& x, int n) {
  if (n >= 128) return x.high != 0 || x.low != 0;
  if (n >= 64) return x.low != 0 || (x.high & LowMask(n - 64)) != 0;
  return (x.low & LowMask(n)) != 0;
}

// Bit n of x, for 0 <= n < 128.
inline bool BitAt(const Uint128& x, int n) {
  return ((n >= 64 ? x.high >> (n - 64) : x.low >> n) & 1) != 0;
}

// a + b; requires the sum to fit in 128 bits.
inline Uint128 Add(const Uint128& a, const Uint128& b) {
  std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

// a - b; requires a >= b.
inline Uint128 Subtract(const Uint128& a, const Uint128& b) {
  return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

// The exact product of two 64-bit integers, from 32-bit halves.
inline Uint128 Multiply(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kHalf = 0xFFFFFFFFU;
  std::uint64_t a_low = a & kHalf;
  std::uint64_t a_high = a >> 32;
  std::uint64_t b_low = b & kHalf;
  std::uint64_t b_high = b >> 32;
  std::uint64_t low_low = a_low * b_low;
  std::uint64_t high_low = a_high * b_low;
  std::uint64_t low_high = a_low * b_high;
  std::uint64_t high_high = a_high * b_high;
  std::uint64_t middle =
      (low_low >> 32) + (high_low & kHalf) + (low_high & kHalf);
  return {high_high + (high_low >> 32) + (low_high >> 32) + (middle >> 32),
          (middle << 32) | (low_low & kHalf)};
}

// floor((high * 2^64 + low) / divisor) and the remainder, from 32-bit digits
// (Knuth's algorithm D). Requires high < divisor and the divisor's top bit
// set, so that the quotient fits in 64 bits.
std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low,
                         std::uint64_t divisor, std::uint64_t& remainder);

}  // namespace rendix

#endif  // RENDIX_UINT128_H_
