#include "numbrill/levels.h"

#include <cstdint>
#include <string>

#include "gtest/gtest.h"

namespace numbrill {
namespace {

// `value` right-aligned in `width` characters.
std::string RightAligned(std::int32_t value, std::size_t width) {
  const std::string digits = std::to_string(value);
  return std::string(width - digits.size(), ' ') + digits;
}

// The menu lines are fixed texts, but each must name its level's number and
// range: the lower bound right-aligned in the seven characters after "von",
// two blanks and "bis", the upper bound in the last six. A range changed
// without its line, or a line without its range, fails here.
TEST(LevelsTest, EachMenuLineNamesItsRange) {
  for (std::int32_t number = 1; number <= kLevelCount; ++number) {
    const Level& level = LevelNumbered(number);
    EXPECT_EQ(level.menu_line, std::to_string(number) +
                                   ": Zahlen und Ergebnisse von" +
                                   RightAligned(level.range.low, 7) + "  bis" +
                                   RightAligned(level.range.high, 6));
    EXPECT_EQ(level.menu_line.size(), 46U);
    EXPECT_TRUE(IsDrawableRange(level.range)) << number;
  }
}

TEST(LevelsTest, ADrawableRangeHoldsZeroAndKeepsToTheBound) {
  const struct {
    Range range;
    bool drawable;
  } cases[] = {
      {{0, 20}, true},       {{-1000000, 1000000}, true},
      {{-1, 0}, true},       {{0, 1}, true},
      {{0, 0}, false},       {{1, 20}, false},
      {{-20, -1}, false},    {{5, 3}, false},
      {{0, 1000001}, false}, {{-1000001, 5}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsDrawableRange(c.range), c.drawable)
        << c.range.low << " to " << c.range.high;
  }
}

}  // namespace
}  // namespace numbrill
