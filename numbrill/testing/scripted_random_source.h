// A random source for tests that plays back a script of draws. Each entry
// names the bound the code must ask for and the value to give, so a test
// fails loudly when the code draws with another bound, draws more often than
// scripted, or leaves draws of the script unused.
#ifndef NUMBRILL_TESTING_SCRIPTED_RANDOM_SOURCE_H_
#define NUMBRILL_TESTING_SCRIPTED_RANDOM_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "numbrill/random_source.h"

namespace numbrill::testing {

// One scripted draw: RandomBelow(bound) is expected and gives value, which
// must lie in 0 to bound - 1.
struct Draw {
  std::int32_t bound;
  std::int32_t value;
};

// Thrown when the code departs from the script, so that no drawing loop can
// spin on a script that has run out.
class ScriptError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ScriptedRandomSource : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::vector<Draw> script);
  // Records a test failure when scripted draws were left unused.
  ~ScriptedRandomSource() override;

  // Records a failure and throws ScriptError when the script has run out or
  // `n` is not the scripted bound.
  std::int32_t RandomBelow(std::int32_t n) override;

  // Called at each draw, before it is answered, with the draw's index.
  void set_observer(std::function<void(std::size_t index)> observer) {
    observer_ = std::move(observer);
  }

 private:
  std::vector<Draw> script_;
  std::size_t next_ = 0;
  std::function<void(std::size_t)> observer_;
};

}  // namespace numbrill::testing

#endif  // NUMBRILL_TESTING_SCRIPTED_RANDOM_SOURCE_H_
