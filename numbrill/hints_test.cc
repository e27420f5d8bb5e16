#include "numbrill/hints.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "consoleio/console.h"
#include "consoleio/testing/memory_streams.h"
#include "gtest/gtest.h"
#include "numbrill/testing/dialogue_text.h"

namespace numbrill {
namespace {

using testing::kHintLine;

// A console whose output the hints are read back from.
class HintConsole {
 public:
  HintConsole() : console_(source_, sink_) {}

  consoleio::Console& console() { return console_; }
  const consoleio::testing::MemorySink& sink() const { return sink_; }

  // The tasks named by the hints written so far, checking that each hint is
  // the hint line and a task line.
  std::vector<std::string> NamedTasks() const {
    std::vector<std::string> tasks;
    const std::string& text = sink_.bytes();
    const std::string hint_line = kHintLine + "\r\n";
    std::size_t at = 0;
    while (at < text.size()) {
      EXPECT_EQ(text.compare(at, hint_line.size(), hint_line), 0)
          << "no hint line at " << at << " in: " << text;
      at += hint_line.size();
      const std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) {
        ADD_FAILURE() << "a task line without its line end";
        break;
      }
      tasks.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return tasks;
  }

 private:
  consoleio::testing::MemorySource source_{""};
  consoleio::testing::MemorySink sink_;
  consoleio::Console console_;
};

TEST(HintsTest, AHintIsTheHintLineAndTheTask) {
  HintConsole out;
  ShowMatchingTasks(out.console(), 5, 2, 3, false);
  EXPECT_EQ(out.sink().bytes(), kHintLine + "\r\n2 + 3\r\n");
}

TEST(HintsTest, EachLineOfAHintIsItsOwnWriteStatement) {
  HintConsole out;
  ShowMatchingTasks(out.console(), 6, 2, 3, false);
  EXPECT_EQ(out.sink().writes(), (std::vector<std::size_t>{51, 7}));
}

struct MatchingCase {
  std::int32_t answer;
  std::int32_t x;
  std::int32_t y;
  bool right;
  std::vector<std::string> tasks;
};

TEST(HintsTest, MatchingTasksRunEveryTestInOrder) {
  const MatchingCase cases[] = {
      // Several tests hold at once; none stops the next.
      {1, 1, 1, false, {"1 * 1", "1 div 1", "1 div 1"}},
      {4, 2, 2, false, {"2 + 2", "2 * 2"}},
      {-1, 2, 3, false, {"2 - 3"}},
      {1, 2, 3, false, {"3 - 2", "3 div 2"}},
      // Both operands 0: the division tests are skipped, not formed.
      {0, 0, 0, false, {"0 + 0", "0 - 0", "0 - 0", "0 * 0"}},
      // Only y is 0: x div y is skipped, y div x is formed.
      {0, 5, 0, false, {"5 * 0", "0 div 5"}},
      // Only x is 0.
      {0, 0, 5, false, {"0 * 5", "0 div 5"}},
      // A right verdict silences every test, even those that hold.
      {5, 2, 3, true, {}},
      {1, 1, 1, true, {}},
      {std::numeric_limits<std::int32_t>::min(), 2, 3, false, {}},
  };
  for (const MatchingCase& c : cases) {
    HintConsole out;
    SCOPED_TRACE("answer " + std::to_string(c.answer) + " for x = " +
                 std::to_string(c.x) + ", y = " + std::to_string(c.y));
    ShowMatchingTasks(out.console(), c.answer, c.x, c.y, c.right);
    EXPECT_EQ(out.NamedTasks(), c.tasks);
  }
}

struct NearMissCase {
  Operator posed;
  std::int32_t answer;
  std::int32_t x;
  std::int32_t y;
  bool right;
  std::vector<std::string> tasks;
};

TEST(HintsTest, NearMissesLookAtTheVerdictOnlyInDivision) {
  const NearMissCase cases[] = {
      // Called with right even though the shifted task fits: only division
      // holds back.
      {Operator::kPlus, 6, 2, 3, true, {"3 + 3"}},
      {Operator::kMinus, 0, 2, 1, true, {"1 - 1"}},
      {Operator::kTimes,
       0,
       0,
       7,
       true,
       {"0 * 6", "0 * 8", "0 * 5", "0 * 9", "0 * 4", "0 * 10", "0 * 3",
        "0 * 11", "0 * 2", "0 * 12"}},
      {Operator::kDiv, 3, 9, 3, true, {}},
      {Operator::kDiv, 3, 9, 3, false, {"10 div 3", "11 div 3"}},
      // A negative divisor that the shift brings to 0 (y + 2) is skipped.
      {Operator::kDiv, -3, -7, -2, false, {"-7 div 2"}},
  };
  for (const NearMissCase& c : cases) {
    HintConsole out;
    SCOPED_TRACE("answer " + std::to_string(c.answer) + " for x = " +
                 std::to_string(c.x) + ", y = " + std::to_string(c.y));
    ShowNearMissTasks(out.console(), c.posed, c.answer, c.x, c.y, c.right);
    EXPECT_EQ(out.NamedTasks(), c.tasks);
  }
}

}  // namespace
}  // namespace numbrill
