// numbrill's number ranges: the range that every operand and result of a
// task lies in, the bounds a range may have, and the three levels of the
// menu, each with its range and its line in the menu.
#ifndef NUMBRILL_LEVELS_H_
#define NUMBRILL_LEVELS_H_

#include <cstdint>
#include <iterator>
#include <string_view>

namespace numbrill {

// A number range, both bounds included.
struct Range {
  std::int32_t low;
  std::int32_t high;
};

// Whether `value` lies in `range`; a wide value, such as a product of two
// operands, may be asked about too.
constexpr bool Contains(Range range, std::int64_t value) {
  return range.low <= value && value <= range.high;
}

// The largest magnitude of a range's bound. The drawing loops end because 0
// lies in the range; within this bound a range has at most 2,000,001 values
// and the drawing rules' products stay within 3,000,000 of 0 (a factor
// below 0 may draw up to three times the quotient of the upper bound), all
// far inside 32 bits.
inline constexpr std::int32_t kMaxRangeBound = 1'000'000;

// Whether tasks can be drawn in `range`: low <= 0 <= high, low < high, and
// both bounds within kMaxRangeBound of 0.
constexpr bool IsDrawableRange(Range range) {
  return -kMaxRangeBound <= range.low && range.low <= 0 && 0 <= range.high &&
         range.high <= kMaxRangeBound && range.low < range.high;
}

// The factors, divisors and quotients of the times tables.
inline constexpr Range kTimesTableRange{1, 10};

struct Level {
  Range range;
  // Fixed 46-character texts, not formatted at run time.
  std::string_view menu_line;
};

// The question above the level lines.
inline constexpr std::string_view kMenuQuestion =
    "Bitte waehlen Sie Ihren Schwierigkeitsgrad";

// Level k is kLevels[k - 1].
inline constexpr Level kLevels[] = {
    {{0, 10}, "1: Zahlen und Ergebnisse von      0  bis    10"},
    {{0, 100}, "2: Zahlen und Ergebnisse von      0  bis   100"},
    {{-100, 100}, "3: Zahlen und Ergebnisse von   -100  bis   100"},
};
inline constexpr std::int32_t kLevelCount =
    static_cast<std::int32_t>(std::size(kLevels));

// Whether `level` is a level's number, 1 to kLevelCount.
constexpr bool IsLevel(std::int32_t level) {
  return level >= 1 && level <= kLevelCount;
}

// The level numbered `level`. Requires IsLevel(level).
constexpr const Level& LevelNumbered(std::int32_t level) {
  return kLevels[level - 1];
}

}  // namespace numbrill

#endif  // NUMBRILL_LEVELS_H_
