#include "numbrill/mersenne_twister.h"

#include <algorithm>

namespace numbrill {

namespace {

// The parameters of mt19937_64, as the language fixes them.
constexpr std::size_t kShift = 156;
constexpr std::uint64_t kTwist = 0xB5026F5AA96619E9U;
constexpr std::uint64_t kUpperBit = 0xFFFFFFFF80000000U;
constexpr std::uint64_t kLowerBits = 0x7FFFFFFFU;
constexpr std::uint64_t kSeedFactor = 6364136223846793005U;

// The tempering of a regenerated word into the value drawn.
std::uint64_t Temper(std::uint64_t word) {
  word ^= (word >> 29) & 0x5555555555555555U;
  word ^= (word << 17) & 0x71D67FFFEDA60000U;
  word ^= (word << 37) & 0xFFF7EEE000000000U;
  return word ^ (word >> 43);
}

}  // namespace

MersenneTwister64::MersenneTwister64(std::uint64_t seed) { words_[0] = seed; }

void MersenneTwister64::SeedBelow(std::size_t end) {
  // Each word grows from the one before it, which is kept at hand; the
  // counter is local, since as a member it would be stored with every word.
  std::uint64_t word = words_[seeded_ - 1];
  std::size_t i = seeded_;
  for (; i < end; ++i) {
    word = kSeedFactor * (word ^ (word >> 62)) + i;
    words_[i] = word;
  }
  seeded_ = i;
}

std::uint64_t MersenneTwister64::operator()() {
  // Word i takes the old words i and i + 1 and word i + 156 counted round
  // the state: the old one for i < 156, the one regenerated in this round
  // for the others. Regenerating in place, in order, keeps exactly those;
  // only the first round has to seed the words it reads first.
  const std::size_t i = next_;
  const std::size_t after = i + 1 == kWords ? 0 : i + 1;
  const std::size_t across =
      i < kWords - kShift ? i + kShift : i + kShift - kWords;
  if (seeded_ < kWords) SeedBelow(std::min(i + kShift + 1, kWords));
  const std::uint64_t joined =
      (words_[i] & kUpperBit) | (words_[after] & kLowerBits);
  words_[i] = words_[across] ^ (joined >> 1) ^ ((joined & 1) != 0 ? kTwist : 0);
  next_ = after;
  return Temper(words_[i]);
}

}  // namespace numbrill
