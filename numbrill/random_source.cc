#include "numbrill/random_source.h"

#include <stdexcept>

namespace numbrill {

namespace {

// The finalizer of SplitMix64: a bijection on 64-bit values that spreads a
// change in any input bit over the whole output.
std::uint64_t Mix64(std::uint64_t value) {
  value ^= value >> 30;
  value *= 0xBF58476D1CE4E5B9U;
  value ^= value >> 27;
  value *= 0x94D049BB133111EBU;
  value ^= value >> 31;
  return value;
}

}  // namespace

SeededSource::SeededSource(std::uint64_t seed) : engine_(seed) {}

std::int32_t SeededSource::RandomBelow(std::int32_t n) {
  if (n < 1) throw std::invalid_argument("RandomBelow needs n >= 1");
  const std::uint64_t bound = static_cast<std::uint64_t>(n);
  // 2^64 mod bound: the values below it are the surplus that plain modulo
  // would fold onto the small results, so they are drawn again. What remains
  // is a whole multiple of bound, and at most n / 2^64 of the draws repeat.
  const std::uint64_t surplus = (0 - bound) % bound;
  std::uint64_t value = engine_();
  while (value < surplus) value = engine_();
  return static_cast<std::int32_t>(value % bound);
}

std::uint64_t SeedFromClockReading(std::chrono::system_clock::time_point now) {
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
      now.time_since_epoch());
  return Mix64(static_cast<std::uint64_t>(nanoseconds.count()));
}

std::uint64_t SeedFromClock() {
  return SeedFromClockReading(std::chrono::system_clock::now());
}

}  // namespace numbrill
