// Where numbrill's tasks come from: uniform draws behind an interface, so
// that tests can script them, and the generator a real run uses.
//
// A run seeds its generator once from the system clock, in nanoseconds, so
// two runs started within the same second still pose different tasks; or
// from the seed given on the command line, which poses the same tasks in
// every build and on every platform.
#ifndef NUMBRILL_RANDOM_SOURCE_H_
#define NUMBRILL_RANDOM_SOURCE_H_

#include <chrono>
#include <cstdint>

#include "numbrill/mersenne_twister.h"

namespace numbrill {

class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // Returns an integer drawn uniformly from 0 to n - 1. Requires n >= 1.
  virtual std::int32_t RandomBelow(std::int32_t n) = 0;
};

// Draws without bias from a 64-bit Mersenne Twister, whose output sequence
// for a given seed is fixed by the language standard on every platform
// (std::mt19937_64's, drawn lazily). The
// draw from it is integer arithmetic of its own (no library distribution,
// whose algorithm the standard leaves open), so a seed's draws are fixed
// too; they must stay so, since users rely on a seed's tasks.
class SeededSource : public RandomSource {
 public:
  // The same seed gives the same draws.
  explicit SeededSource(std::uint64_t seed);

  // Throws std::invalid_argument for n < 1.
  std::int32_t RandomBelow(std::int32_t n) override;

 private:
  MersenneTwister64 engine_;
};

// A seed from a clock reading: its nanoseconds since the epoch, mixed so that
// readings a microsecond apart give unrelated generator states.
std::uint64_t SeedFromClockReading(std::chrono::system_clock::time_point now);

// A seed from the system clock as it reads now; called once per run.
std::uint64_t SeedFromClock();

}  // namespace numbrill

#endif  // NUMBRILL_RANDOM_SOURCE_H_
