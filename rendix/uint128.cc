#include "rendix/uint128.h"

namespace rendix {

// floor((high * 2^64 + low) / divisor) and the remainder, from 32-bit digits
// (Knuth's algorithm D). Requires high < divisor and the divisor's top bit
// set, so that the quotient fits in 64 bits.
std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low,
                         std::uint64_t divisor, std::uint64_t& remainder) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t divisor_high = divisor >> 32;
  const std::uint64_t divisor_low = divisor & (kBase - 1);
  // One 32-bit quotient digit of (top * 2^32 + next) / divisor, where
  // top < divisor; leaves the partial remainder in top.
  auto digit = [&](std::uint64_t& top, std::uint64_t next) {
    std::uint64_t q = top / divisor_high;
    std::uint64_t estimate_rest = top - q * divisor_high;
    while (q >= kBase || q * divisor_low > (estimate_rest << 32) + next) {
      --q;
      estimate_rest += divisor_high;
      if (estimate_rest >= kBase) break;
    }
    top = (top << 32) + next - q * divisor;  // wraps to the true remainder
    return q;
  };
  std::uint64_t partial = high;
  std::uint64_t q_high = digit(partial, low >> 32);
  std::uint64_t q_low = digit(partial, low & (kBase - 1));
  remainder = partial;
  return (q_high << 32) | q_low;
}

}  // namespace rendix
