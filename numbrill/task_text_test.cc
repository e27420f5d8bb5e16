/*
 * Checks that TaskText and ParseTaskText are inverses on sample tasks, and that near misses of the
 * written form are refused.
 */
#include "numbrill/task_text.h"

#include <optional>
#include <string>

#include "gtest/gtest.h"

namespace numbrill {
namespace {

TEST(TaskText, ReadsBackWhatItWrites) {
  const struct {
    Task task;
    std::string text;
  } cases[] = {
      {{Operator::kTimes, 7, 8}, "7 * 8"},
      {{Operator::kMinus, 4, -3}, "4 - -3"},
      {{Operator::kPlus, -100, -100}, "-100 + -100"},
      {{Operator::kDiv, -3, 13}, "-3 div 13"},
      {{Operator::kMinus, -5, 3}, "-5 - 3"},
      {{Operator::kTimes, -1000000, 0}, "-1000000 * 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TaskText(c.task), c.text);
    const std::optional<Task> read = ParseTaskText(c.text);
    // Ends the test on a failed parse, since the checks below dereference `read`.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->op, c.task.op);
    EXPECT_EQ(read->x, c.task.x);
    EXPECT_EQ(read->y, c.task.y);
  }
}

TEST(TaskText, RefusesWhatNoTaskShows) {
  // "7 div 0" has two readable operands and fails only on its divisor; in "7 * 8 + 1" either split
  // leaves a side that is no number.
  for (const char* text : {"", "7", "7 *8", "7*8", "7 * ", " * 8", "7  * 8",
                           "7 * 8 ", "7 : 8", "7 div 0", "+7 * 8", "7 * 8 + 1",
                           "x - 2", "99999999999 + 1", "7 * 0x8"}) {
    EXPECT_FALSE(ParseTaskText(text)) << text;
  }
}

}  // namespace
}  // namespace numbrill
