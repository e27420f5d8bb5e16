// The time a run takes, read from a monotonic clock behind an interface, so
// that tests can script it.
#ifndef NUMBRILL_CLOCK_H_
#define NUMBRILL_CLOCK_H_

#include <chrono>

namespace numbrill {

class Clock {
 public:
  virtual ~Clock() = default;

  // The time since some fixed point; never goes back.
  virtual std::chrono::nanoseconds Now() = 0;
};

// std::chrono::steady_clock: unmoved by changes of the wall clock.
class MonotonicClock : public Clock {
 public:
  std::chrono::nanoseconds Now() override {
    return std::chrono::steady_clock::now().time_since_epoch();
  }
};

}  // namespace numbrill

#endif  // NUMBRILL_CLOCK_H_
