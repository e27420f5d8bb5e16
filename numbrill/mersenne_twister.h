// The 64-bit Mersenne Twister, value for value the language's
// std::mt19937_64, but built lazily: a run draws a few dozen numbers, and
// the library's engine spends several thousand instructions before its first
// one, seeding all 312 words of its state and then regenerating them at once.
// This one seeds a word only when a draw first needs it and regenerates one
// word per draw, which gives the same words in the same order.
#ifndef NUMBRILL_MERSENNE_TWISTER_H_
#define NUMBRILL_MERSENNE_TWISTER_H_

#include <array>
#include <cstddef>
#include <cstdint>

namespace numbrill {

class MersenneTwister64 {
 public:
  // The state that std::mt19937_64(seed) starts from.
  explicit MersenneTwister64(std::uint64_t seed);

  // The next value of std::mt19937_64's sequence for the seed.
  std::uint64_t operator()();

 private:
  static constexpr std::size_t kWords = 312;

  // Seeds the words below `end` that are not seeded yet; `end` <= kWords.
  void SeedBelow(std::size_t end);

  std::array<std::uint64_t, kWords> words_;
  std::size_t seeded_ = 1;  // words_[0] is the seed itself
  std::size_t next_ = 0;    // the word that the next draw regenerates
};

}  // namespace numbrill

#endif  // NUMBRILL_MERSENNE_TWISTER_H_
