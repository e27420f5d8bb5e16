/*
 * Draws numbers below a bound from given bytes, then from a generator constructed with their
 * count.
 */
#include "fuzz/byte_draws.h"

#include "fuzz/fuzz_check.h"

namespace fuzz {

ByteDraws::ByteDraws(std::string_view bytes)
    : bytes_(bytes), after_bytes_(bytes.size()) {}

std::int32_t ByteDraws::RandomBelow(std::int32_t n) {
  Require(n >= 1, "a draw below a bound under 1");
  if (next_ == bytes_.size()) return after_bytes_.RandomBelow(n);
  const auto byte = static_cast<unsigned char>(bytes_[next_++]);
  // A byte is at most 255, so larger bounds never yield more than that here.
  return static_cast<std::int32_t>(byte) % n;
}

}  // namespace fuzz
