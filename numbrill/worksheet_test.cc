/*
 * Checks the printed worksheet from three sides: its exact text and column layout, its tasks, and
 * the command line printed on it. The layout tests feed hand-made tasks to WorksheetText and read
 * the resulting text back line by line. The task test runs the real dialogue in memory from the
 * same start value and compares its prompts with what DrawRunTasks returns, so the two must take
 * their random draws in the same order. The small builders before that test fill in settings by
 * level, by range or for the times tables, and the run line test uses them too.
 */
#include "numbrill/worksheet.h"

#include <regex>
#include <string>
#include <vector>

#include "consoleio/program.h"
#include "consoleio/testing/memory_streams.h"
#include "gtest/gtest.h"
#include "numbrill/clock.h"
#include "numbrill/random_source.h"
#include "numbrill/task_text.h"
#include "numbrill/training_dialogue.h"

namespace numbrill {
namespace {

// The CR LF lines of `text`.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  // Each find starts just behind the previous CR LF, so two in a row yield an empty string, which
  // the layout test relies on to see empty lines.
  for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos;
       begin = end + 2) {
    lines.push_back(text.substr(begin, end - begin));
  }
  // After the loop, begin stands behind the last CR LF, which is the end of the text only if
  // nothing follows it. An ASSERT could not stand here, as it needs a function that returns void.
  EXPECT_EQ(begin, text.size()) << "a last line without CR LF";
  return lines;
}

TEST(Worksheet, HeadTasksFormFeedAndKey) {
  const std::vector<Task> tasks = {{Operator::kPlus, 2, 3},
                                   {Operator::kTimes, 10, 10},
                                   {Operator::kDiv, 7, 2},
                                   {Operator::kMinus, 4, -3},
                                   {Operator::kDiv, -100, 1}};
  // The widest task, "5) -100 div 1", has 13 characters, so each task is padded to 13 before its "
  // = ". With 5 for the answer and 3 between columns, three columns take 3 * 21 + 2 * 3 = 69
  // characters; a fourth would need 93. An empty line parts the rows of the sheet but not those of
  // the key, and the form feed directly follows the last row.
  EXPECT_EQ(
      WorksheetText(tasks, "numbrill -s 3 -n 5 --startwert=7"),
      "Name: ______________________________    Datum: ________________\r\n"
      "Aufgaben von: numbrill -s 3 -n 5 --startwert=7\r\n"
      "\r\n"
      "1) 2 + 3      = _____   2) 10 * 10    = _____   3) 7 div 2    = "
      "_____\r\n"
      "\r\n"
      "4) 4 - -3     = _____   5) -100 div 1 = _____\r\n"
      "\fLoesungen\r\n"
      "Aufgaben von: numbrill -s 3 -n 5 --startwert=7\r\n"
      "\r\n"
      "1) 2 + 3      = 5       2) 10 * 10    = 100     3) 7 div 2    = 3\r\n"
      "4) 4 - -3     = 7       5) -100 div 1 = -100\r\n");
}

// However wide the tasks, every line of tasks fits, and each column's "="
// stand one below the other, on the sheet and in the key.
TEST(Worksheet, ColumnsFitTheWidth) {
  // The counts sit close to the limit. With a five-character answer, "99) -100 div -99" takes 16 +
  // 3 + 5 = 24, and three such columns with two gaps of 3 make 78. One character more, as in "12)
  // -100 div -100", makes 81 and leaves two columns. The number counts as well: "100) 1 + 2" would
  // need 81 for four columns, "9) 1 + 2" only 73.
  const struct {
    std::vector<Task> tasks;
    std::size_t columns;
  } cases[] = {
      {std::vector<Task>(100, {Operator::kPlus, 1, 2}), 3},
      // The widest task of level 3 but for +-100 div +-100, on a sheet of
      // fewer than 100 tasks, still leaves three to a row.
      {std::vector<Task>(99, {Operator::kDiv, -100, -99}), 3},
      {std::vector<Task>(12, {Operator::kDiv, -100, -100}), 2},
      {std::vector<Task>(1000, {Operator::kDiv, -10, -10}), 2},
      {std::vector<Task>(9, {Operator::kPlus, 1, 2}), 4},
      {{{Operator::kDiv, -1000000, -1000000},
        {Operator::kTimes, -1000, 1000},
        {Operator::kMinus, 1000000, -1000000}},
       2},
  };
  for (const auto& c : cases) {
    const std::string text = WorksheetText(c.tasks, "numbrill");
    const std::size_t form_feed = text.find('\f');
    // Stops the test here, because npos + 1 wraps to 0 and the whole text would then pass for the
    // key.
    ASSERT_NE(form_feed, std::string::npos);
    for (const std::string& part :
         {text.substr(0, form_feed), text.substr(form_feed + 1)}) {
      const std::vector<std::string> lines = Lines(part);
      std::vector<std::size_t> equals;
      // Both parts have two head lines and an empty line first, so index 3 is the first row of
      // tasks in each. Every case has enough tasks to fill that row, which makes its "=" positions
      // the measure for all later rows.
      for (std::size_t at = lines[3].find(" = "); at != std::string::npos;
           at = lines[3].find(" = ", at + 1)) {
        equals.push_back(at);
      }
      EXPECT_EQ(equals.size(), c.columns) << lines[3];
      for (std::size_t i = 3; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), kSheetWidth) << lines[i];
        EXPECT_FALSE(lines[i].ends_with(' ')) << lines[i];
        if (lines[i].empty()) continue;
        for (std::size_t at : equals) {
          // The last row may be short: 100 tasks in three columns leave one task in row 34, and
          // the positions of the other columns lie beyond its end.
          if (at < lines[i].size()) {
            EXPECT_EQ(lines[i].substr(at, 3), " = ") << lines[i];
          }
        }
      }
    }
  }
}

// The tasks that the dialogue poses with `settings` from `seed`, every
// answer 0, read from its prompts.
std::vector<std::string> DialogueTasks(const TrainingSettings& settings,
                                       std::uint64_t seed) {
  std::string answers;
  // One answer per task; a repeat of a wrong task gets no answer of its own from this input.
  for (std::int32_t i = 0; i < settings.task_count; ++i) answers += "0\r\n";
  consoleio::testing::MemorySource source(answers);
  consoleio::testing::MemorySink sink;
  SeededSource random(seed);
  MonotonicClock clock;
  consoleio::RunDialogue(source, sink, {"numbrill", false},
                         [&](consoleio::Console& console) {
                           TrainingDialogue(console, random, settings, clock);
                         });
  // Typed input does not appear in the sink, so the verdict stands right behind the prompt's "= ".
  // A prompt left without an answer has no verdict and does not match. The group holds the task
  // alone, in the form that TaskText gives.
  static const std::regex prompt(
      "(-?[0-9]+ (?:\\+|-|\\*|div) -?[0-9]+) = (?:Richtig!|Leider falsch!)");
  std::vector<std::string> tasks;
  for (const std::string& line : Lines(sink.bytes())) {
    std::smatch match;
    if (std::regex_match(line, match, prompt)) tasks.push_back(match[1]);
  }
  return tasks;
}

TrainingSettings Settings(std::int32_t level, std::int32_t count,
                          std::vector<Operator> operators = {},
                          std::optional<std::int32_t> right_operand = {}) {
  TrainingSettings settings;
  settings.level = level;
  settings.task_count = count;
  // An empty list keeps the default kinds of TrainingSettings. Otherwise the count says how many
  // entries at the front of the array are in use; the copy checks no bounds, so the list must fit
  // the array.
  if (!operators.empty()) {
    settings.operations.count = static_cast<std::int32_t>(operators.size());
    std::copy(operators.begin(), operators.end(),
              settings.operations.operators.begin());
  }
  settings.right_operand = right_operand;
  settings.repeat_wrong = true;  // changes the run, not its tasks
  return settings;
}

TrainingSettings OwnRange(Range range, std::int32_t count,
                          std::vector<Operator> operators = {}) {
  TrainingSettings settings = Settings(1, count, std::move(operators));
  // The level is cleared because a level, a range and the times tables are alternative ways to fix
  // the rules.
  settings.level.reset();
  settings.range = range;
  return settings;
}

TrainingSettings TimesTables(std::int32_t count,
                             std::optional<std::int32_t> right_operand = {}) {
  TrainingSettings settings =
      Settings(1, count, {Operator::kTimes, Operator::kDiv}, right_operand);
  settings.level.reset();
  settings.times_tables = true;
  return settings;
}

TEST(Worksheet, DrawsTheTasksOfTheDialogue) {
  const TrainingSettings cases[] = {
      OwnRange({0, 20}, 30),
      OwnRange({-1000, 1000}, 15, {Operator::kPlus, Operator::kMinus}),
      OwnRange({-1000000, 1000000}, 10),
      TimesTables(20),
      TimesTables(10, 7),
      Settings(1, 10),
      Settings(2, 25, {Operator::kTimes}, 7),
      Settings(3, 40),
      Settings(3, 12, {Operator::kMinus, Operator::kDiv}, -3),
      Settings(1, 1, {Operator::kDiv}),
  };
  for (const TrainingSettings& settings : cases) {
    // Ten settings with 20 start values each make 200 comparisons, each with a fresh source on
    // both sides.
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
      SeededSource random(seed);
      std::vector<std::string> sheet;
      for (const Task& task : DrawRunTasks(random, settings)) {
        sheet.push_back(TaskText(task));
      }
      std::vector<std::string> posed = DialogueTasks(settings, seed);
      // Drops only what the dialogue posed beyond the sheet. Too few posed tasks still fail, since
      // the lengths then differ.
      posed.resize(std::min(posed.size(), sheet.size()));
      EXPECT_EQ(sheet, posed) << RunLine(settings, seed);
    }
  }
}

// The kinds appear as -r only where they differ from the default, which for the times tables is
// both multiplication and division. The largest 64-bit start value must come out unsigned.
TEST(Worksheet, TheRunLineNamesWhatPosesTheTasks) {
  const struct {
    TrainingSettings settings;
    std::uint64_t seed;
    std::string line;
  } cases[] = {
      {Settings(1, 10), 4, "numbrill -s 1 -n 10 --startwert=4"},
      {Settings(2, 20, {Operator::kTimes}, 7), 18446744073709551615U,
       "numbrill -s 2 -n 20 -r x -k 7 --startwert=18446744073709551615"},
      {Settings(3, 5, {Operator::kMinus, Operator::kDiv}, -3), 0,
       "numbrill -s 3 -n 5 -r -: -k -3 --startwert=0"},
      {Settings(3, 5, {Operator::kPlus, Operator::kMinus, Operator::kTimes}), 1,
       "numbrill -s 3 -n 5 -r +-x --startwert=1"},
      {OwnRange({-20, 1000}, 10), 9,
       "numbrill -b -20:1000 -n 10 --startwert=9"},
      {TimesTables(10, 7), 9, "numbrill -e -n 10 -k 7 --startwert=9"},
      {[] {
         TrainingSettings settings = TimesTables(3);
         // Multiplication is first in the list that TimesTables sets, so a count of 1 leaves out
         // division.
         settings.operations.count = 1;  // multiplication alone
         return settings;
       }(),
       9, "numbrill -e -n 3 -r x --startwert=9"},
  };
  for (const auto& c : cases) EXPECT_EQ(RunLine(c.settings, c.seed), c.line);
}

}  // namespace
}  // namespace numbrill
