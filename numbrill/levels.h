// numbrill's three levels: the range of the operands and results, both
// bounds included, and the level's line in the menu.
#ifndef NUMBRILL_LEVELS_H_
#define NUMBRILL_LEVELS_H_

#include <cstdint>
#include <iterator>
#include <string_view>

#include "numbrill/tasks.h"

namespace numbrill {

struct Level {
  Range range;
  // Fixed 46-character texts, not formatted at run time.
  std::string_view menu_line;
};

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
