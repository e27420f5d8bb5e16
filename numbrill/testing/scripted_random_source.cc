/*
 * Plays a fixed script back as random draws and turns departures from it into test failures. The
 * constructor checks that the script itself is possible, RandomBelow walks it with next_, and the
 * destructor compares next_ with the script's length.
 */
#include "numbrill/testing/scripted_random_source.h"

#include <string>
#include <utility>

#include "gtest/gtest.h"

namespace numbrill::testing {

ScriptedRandomSource::ScriptedRandomSource(std::vector<Draw> script)
    : script_(std::move(script)) {
  for (std::size_t i = 0; i < script_.size(); ++i) {
    const Draw& draw = script_[i];
    if (draw.value < 0 || draw.value >= draw.bound) {
      ADD_FAILURE() << "scripted draw " << i << " gives " << draw.value
                    << ", outside 0 to " << draw.bound - 1;
    }
  }
}

ScriptedRandomSource::~ScriptedRandomSource() {
  EXPECT_EQ(next_, script_.size()) << "scripted draws left unused";
}

std::int32_t ScriptedRandomSource::RandomBelow(std::int32_t n) {
  if (observer_) observer_(next_);
  if (next_ == script_.size()) {
    ADD_FAILURE() << "draw " << next_ << " (RandomBelow(" << n
                  << ")) is beyond the script";
    throw ScriptError("script ran out");
  }
  const Draw& draw = script_[next_];
  if (n != draw.bound) {
    ADD_FAILURE() << "draw " << next_ << " is RandomBelow(" << n
                  << "), the script expects RandomBelow(" << draw.bound << ")";
    throw ScriptError("unexpected bound");
  }
  // Reached only after both checks, so a draw refused for its bound stays uncounted and the
  // destructor reports it as unused too.
  ++next_;
  return draw.value;
}

}  // namespace numbrill::testing
