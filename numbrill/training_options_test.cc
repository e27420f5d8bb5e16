// The dialogue with the settings of the command line, with scripted draws
// and a scripted clock.
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "consoleio/console.h"
#include "consoleio/program.h"
#include "consoleio/testing/memory_streams.h"
#include "consoleio/testing/report_text.h"
#include "gtest/gtest.h"
#include "numbrill/clock.h"
#include "numbrill/testing/dialogue_text.h"
#include "numbrill/testing/scripted_random_source.h"
#include "numbrill/training_dialogue.h"

namespace numbrill {
namespace {

using testing::Draw;
using testing::Hints;
using testing::kGreeting;
using testing::kMenu;
using testing::kPrompt;
using testing::kRepeat;
using testing::kRight;
using testing::Wrong;

// Gives the scripted readings in order; a reading beyond them fails.
class ScriptedClock : public Clock {
 public:
  explicit ScriptedClock(std::vector<std::chrono::milliseconds> readings)
      : readings_(std::move(readings)) {}
  // This runs as RunWith returns, so a test also fails when the dialogue reads the clock less
  // often than scripted. Together with the check in Now, an empty script, the default in RunWith,
  // demands that the clock is not read at all.
  ~ScriptedClock() override {
    EXPECT_EQ(next_, readings_.size()) << "clock readings left unused";
  }

  // The readings are kept in milliseconds and widen to nanoseconds without loss on return.
  std::chrono::nanoseconds Now() override {
    // Past the script the position stays where it is and the last reading is given again, or 0 for
    // an empty script. The dialogue can then go on to its end, and the destructor adds no second
    // failure for the same mistake.
    if (next_ == readings_.size()) {
      ADD_FAILURE() << "the clock is read more often than scripted";
      return readings_.empty() ? std::chrono::nanoseconds(0) : readings_.back();
    }
    return readings_[next_++];
  }

 private:
  std::vector<std::chrono::milliseconds> readings_;
  // Both the index of the next reading and the number already given, so it never exceeds
  // readings_.size().
  std::size_t next_ = 0;
};

struct DialogueRun {
  std::string output;
  int exit_code;
};

// Plays one whole run: `input` is what the user types, while `draws` and `readings` feed the
// random source and the clock in order. A draw is written as the number of possible values and the
// value drawn, counted from 0. In level 2 {101, 20} stands for 20 out of 0 to 100; in level 3
// {201, 88} stands for -100 + 88 = -12.
DialogueRun RunWith(const TrainingSettings& settings, std::string input,
                    std::vector<Draw> draws,
                    std::vector<std::chrono::milliseconds> readings = {}) {
  consoleio::testing::MemorySource source(std::move(input));
  // A dialogue that loops without end fills the sink and ends with the
  // report of a full device instead of growing for ever.
  consoleio::testing::MemorySink sink(consoleio::SinkKind::kStream, 1 << 20,
                                      ENOSPC);
  testing::ScriptedRandomSource random(std::move(draws));
  ScriptedClock clock(std::move(readings));
  // The dialogue finishes inside this call, so the locals captured by reference outlive it and the
  // sink holds the full output when it is read below.
  const int exit_code = consoleio::RunDialogue(
      source, sink, {"numbrill", false}, [&](consoleio::Console& console) {
        TrainingDialogue(console, random, settings, clock);
      });
  return {sink.bytes(), exit_code};
}

// The operations stay at their default of all four kinds, so a script for these settings starts
// each task with a draw out of 4, unless the test narrows the operations.
TrainingSettings AtLevel(std::int32_t level, std::int32_t task_count) {
  TrainingSettings settings;
  settings.level = level;
  settings.task_count = task_count;
  return settings;
}

// The score line; one task is named in the singular.
std::string Score(int task_count, int right_count) {
  return "Von " + std::to_string(task_count) +
         (task_count == 1 ? " Aufgabe" : " Aufgaben") + " haben Sie " +
         std::to_string(right_count) + " richtig beantwortet.\r\n";
}

// The input holds nothing but the answer 50. If the menu still asked, it would take the 50 as a
// level and the exact comparison would fail.
TEST(TrainingOptionsTest, ALevelSkipsTheMenuAndKeepsTheGreeting) {
  const DialogueRun run =
      RunWith(AtLevel(2, 1), "50\r\n", {{4, 0}, {101, 20}, {101, 30}});
  EXPECT_EQ(run.output, kGreeting +
                            "Aufgabe 1: Addition\r\n20 + 30 = Richtig!\r\n"
                            "\r\n" +
                            Score(1, 1));
  EXPECT_EQ(run.exit_code, 0);
}

TEST(TrainingOptionsTest, TheTaskCountSetsTheHeadersAndTheScore) {
  std::vector<Draw> draws;
  std::string input;
  // Each task is 9 - 3. The answer 6 comes at tasks 0, 3, 6 and 9 and the wrong answer 1 at the
  // other eight, which gives the 4 right out of 12 expected below.
  for (int task = 0; task < 12; ++task) {
    draws.insert(draws.end(), {{4, 1}, {11, 9}, {11, 3}});
    input += task % 3 == 0 ? "6\r\n" : "1\r\n";
  }
  const DialogueRun run = RunWith(AtLevel(1, 12), input, draws);
  EXPECT_NE(run.output.find("\r\nAufgabe 12: Subtraktion\r\n"),
            std::string::npos);
  EXPECT_EQ(run.output.find("Aufgabe 13"), std::string::npos);
  EXPECT_TRUE(run.output.ends_with("\r\n\r\n" + Score(12, 4)));
}

// One draw over the chosen kinds picks among them in Operator's order.
TEST(TrainingOptionsTest, TheKindIsDrawnAmongTheChosenOnes) {
  // With two kinds chosen the draw is out of 2, not 4: {2, 0} gives minus, the first in the list,
  // and {2, 1} gives division. The operands 9 and 3 are the same both times, so the two tasks
  // differ by the kind alone.
  TrainingSettings settings = AtLevel(1, 2);
  settings.operations.operators = {Operator::kMinus, Operator::kDiv};
  settings.operations.count = 2;
  const DialogueRun run =
      RunWith(settings, "6\r\n3\r\n",
              {{2, 0}, {11, 9}, {11, 3}, {2, 1}, {11, 9}, {11, 3}});
  EXPECT_EQ(run.output, kGreeting +
                            "Aufgabe 1: Subtraktion\r\n9 - 3 = " + kRight +
                            "\r\n"
                            "Aufgabe 2: (Ganzzahl-) Division\r\n9 div 3 = " +
                            kRight + "\r\n" + Score(2, 2));
}

// The draw out of 1 can only give 0, yet the script must contain it, or the operands would be
// taken from the wrong places. The second factor shown is 3 although 8 was drawn: 2 * 8 = 16 would
// leave level 1's range of 0 to 10, so the draw is not used as it stands.
TEST(TrainingOptionsTest, OneChosenKindIsStillDrawn) {
  TrainingSettings settings = AtLevel(1, 1);
  settings.operations.operators = {Operator::kTimes};
  settings.operations.count = 1;
  const DialogueRun run =
      RunWith(settings, "6\r\n", {{1, 0}, {11, 2}, {11, 8}});
  EXPECT_TRUE(run.output.starts_with(kGreeting +
                                     "Aufgabe 1: Multiplikation\r\n2 * 3 = "))
      << run.output;
}

// With a fixed right operand each attempt draws the left one alone, again
// until the result lies in the range.
TEST(TrainingOptionsTest, AFixedRightOperandDrawsTheLeftOneAlone) {
  const struct {
    const char* what;
    Operator op;
    std::int32_t level;
    std::int32_t number;
    // A case with two draws has its first left operand rejected: 5 + 7 = 12, 15 * 7 = 105, 15 * -7
    // = -105 and 3 - 5 = -2 each leave the level's range. The second draw then gives the prompt.
    // The division needs one draw, as -100 div 25 = -4 lies in the range.
    std::vector<Draw> draws;  // after the kind
    std::string prompt;
  } cases[] = {
      {"7 + 5 is above level 1",
       Operator::kPlus,
       1,
       7,
       {{11, 5}, {11, 3}},
       "3 + 7 = "},
      {"the times table of 7",
       Operator::kTimes,
       2,
       7,
       {{101, 15}, {101, 12}},
       "12 * 7 = "},
      {"a negative factor in level 3",
       Operator::kTimes,
       3,
       -7,
       {{201, 115}, {201, 88}},
       "-12 * -7 = "},
      {"3 - 5 is below level 1",
       Operator::kMinus,
       1,
       5,
       {{11, 3}, {11, 9}},
       "9 - 5 = "},
      {"division by 25", Operator::kDiv, 3, 25, {{201, 0}}, "-100 div 25 = "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TrainingSettings settings = AtLevel(c.level, 1);
    settings.operations.operators = {c.op};
    settings.operations.count = 1;
    settings.right_operand = c.number;
    // The kind is drawn ahead of the operand, even with a single kind to choose from.
    std::vector<Draw> draws = {{1, 0}};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    // No answer is needed, as the check stops at the prompt, which is written before the answer is
    // read.
    const DialogueRun run = RunWith(settings, "", draws);
    // The search starts behind the greeting and finds the end of the task's header; two characters
    // further, past the line end, the prompt begins.
    const std::size_t line_end = run.output.find("\r\n", kGreeting.size());
    // This has to end the test, because npos + 2 wraps round to 1 and the comparison below would
    // look at the start of the greeting.
    ASSERT_NE(line_end, std::string::npos);
    EXPECT_EQ(run.output.substr(line_end + 2, c.prompt.size()), c.prompt)
        << run.output;
  }
}

// Without a level the menu takes only a level whose range holds the number.
TEST(TrainingOptionsTest, TheMenuTakesALevelThatHoldsTheNumber) {
  TrainingSettings settings;
  settings.task_count = 1;
  settings.right_operand = 50;
  // The 1 is refused because 50 lies outside 0 to 10, and the 2 is taken because its range reaches
  // 100. The operand is then drawn out of 101, and 10 + 50 = 60 fits at the first attempt.
  const DialogueRun run = RunWith(settings, "1\r\n2\r\n", {{4, 0}, {101, 10}});
  EXPECT_TRUE(run.output.starts_with(kMenu + kPrompt + kRepeat + kPrompt +
                                     "\r\nAufgabe 1: Addition\r\n10 + 50 = "))
      << run.output;
}

// A range or the times tables, like a level, skip the menu and keep the
// greeting; the draws come from the range, or from 1 to 10.
TEST(TrainingOptionsTest, ARangeOrTheTimesTablesTakeTheLevelsPlace) {
  TrainingSettings range;
  range.task_count = 2;
  // Both ends belong to the range, so 0 to 20 is drawn out of 21. In the second task 15 + 6 = 21
  // is too large, and both operands are drawn again, giving 12 + 8.
  range.range = Range{0, 20};
  TrainingSettings tables;
  tables.task_count = 2;
  tables.times_tables = true;
  tables.operations.operators = {Operator::kTimes, Operator::kDiv};
  tables.operations.count = 2;
  // Copied from the tables before the operand is set, so the two cases differ in nothing but the
  // fixed 7.
  TrainingSettings seven = tables;
  seven.right_operand = 7;
  const struct {
    const char* what;
    TrainingSettings settings;
    // For the tables a draw out of 10 stands for 1 to 10, so {10, 3} is 4. A division is built
    // backwards from its quotient and divisor: 5 and 4 give 20 div 4, which leaves no remainder.
    // With the 7 fixed, one draw per task is enough: {10, 2} is 3, giving 21 div 7 and 3 * 7.
    std::vector<Draw> draws;
    std::string tasks;
  } cases[] = {
      {"up to 20",
       range,
       {{4, 0},
        {21, 15},
        {21, 5},
        {4, 0},
        {21, 15},
        {21, 6},
        {21, 12},
        {21, 8}},
       "Aufgabe 1: Addition\r\n15 + 5 = " + kRight +
           "\r\n"
           "Aufgabe 2: Addition\r\n12 + 8 = " +
           kRight + "\r\n"},
      {"the times tables",
       tables,
       {{2, 0}, {10, 3}, {10, 4}, {2, 1}, {10, 4}, {10, 3}},
       "Aufgabe 1: Multiplikation\r\n4 * 5 = " + kRight +
           "\r\n"
           "Aufgabe 2: (Ganzzahl-) Division\r\n20 div 4 = " +
           kRight + "\r\n"},
      {"the table of 7",
       seven,
       {{2, 1}, {10, 2}, {2, 0}, {10, 2}},
       "Aufgabe 1: (Ganzzahl-) Division\r\n21 div 7 = " +
           Wrong("21 div 7 = 3") + Hints({"21 - 7"}) +
           "\r\n"
           "Aufgabe 2: Multiplikation\r\n3 * 7 = " +
           Wrong("3 * 7 = 21") + Hints({"3 * 5"}) + "\r\n"},
  };
  // Matched to the cases by index, so a new case needs its answers at the same place. The last
  // pair is wrong on purpose: 14 and 15 are the results of the hints 21 - 7 and 3 * 5.
  const std::string answers[] = {"20\r\n20\r\n", "20\r\n5\r\n", "14\r\n15\r\n"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.what);
    const DialogueRun run = RunWith(c.settings, answers[i], c.draws);
    // The first two cases answer both tasks right, the third neither.
    EXPECT_EQ(run.output, kGreeting + c.tasks + Score(2, i < 2 ? 2 : 0));
    EXPECT_EQ(run.exit_code, 0);
  }
}

// With -g a token that is no number is asked for again, at the menu as at
// an answer; the end of input at the menu still ends the run.
TEST(TrainingOptionsTest, APatientRunAsksAgainForANumber) {
  TrainingSettings settings;
  settings.task_count = 1;
  settings.patient = true;
  // At the menu "zwei" is refused and 2 taken, hence the draws out of 101. At the task "fuenf"
  // brings the prompt once more with the same operands, and the 5 that follows still counts as
  // right.
  const DialogueRun run = RunWith(settings, "zwei\r\n2\r\nfuenf\r\n5\r\n\r\n",
                                  {{4, 0}, {101, 2}, {101, 3}});
  EXPECT_EQ(run.output, kMenu + kPrompt + kRepeat + kPrompt +
                            "\r\n"
                            "Aufgabe 1: Addition\r\n2 + 3 = " +
                            kRepeat + "2 + 3 = " + kRight + "\r\n" +
                            Score(1, 1));
  EXPECT_EQ(run.exit_code, 0);

  // No draws are scripted, since the input ends before a level is chosen and no task is reached.
  const DialogueRun ended = RunWith(settings, "zwei\r\n", {});
  EXPECT_TRUE(consoleio::testing::EndsInReport(
      ended.output, kMenu + kPrompt + kRepeat + kPrompt,
      consoleio::testing::kInOutError, "numbrill",
      consoleio::testing::kReadPastEndMessage.windows_1252))
      << ended.output;
  EXPECT_EQ(ended.exit_code, 1);
}

// One task is named in the singular, any other count in the plural.
TEST(TrainingOptionsTest, TheScoreNamesASingleTaskInTheSingular) {
  const struct {
    std::int32_t task_count;
    // Written out in full instead of built by Score, so that a mistake in that helper cannot hide
    // one in the dialogue.
    std::string score;
  } cases[] = {
      {1, "Von 1 Aufgabe haben Sie 1 richtig beantwortet.\r\n"},
      {2, "Von 2 Aufgaben haben Sie 2 richtig beantwortet.\r\n"},
  };
  for (const auto& c : cases) {
    std::vector<Draw> draws;
    for (int task = 0; task < c.task_count; ++task) {
      draws.insert(draws.end(), {{4, 0}, {11, 2}, {11, 3}});
    }
    // Both counts share this input; with one task the second 5 is simply not needed.
    const DialogueRun run =
        RunWith(AtLevel(1, c.task_count), "5\r\n5\r\n", draws);
    EXPECT_TRUE(run.output.ends_with("\r\n\r\n" + c.score)) << run.output;
  }
}

TrainingSettings Repeating(std::int32_t task_count) {
  TrainingSettings settings = AtLevel(1, task_count);
  settings.repeat_wrong = true;
  return settings;
}

// The hint is a calculation that leads to the wrong answer given: 1 + 3 = 4 here, and 10 - 3 = 7
// in the next text. The same text serves the first asking and the repeats, below their different
// headers.
const std::string kSumWrong4 =
    "2 + 3 = " + Wrong("2 + 3 = 5") + Hints({"1 + 3"}) + "\r\n";
const std::string kDifferenceWrong7 =
    "9 - 3 = " + Wrong("9 - 3 = 6") + Hints({"10 - 3"}) + "\r\n";

TEST(TrainingOptionsTest, MissedTasksAreAskedAgainUntilAnsweredRight) {
  // Answers: 4 (wrong), 6 (right), 7 (wrong); then the repeats: 4 again
  // (wrong, so the sum waits for the next round), 7 ... (the difference
  // answered 6: right), and the sum answered 5: right.
  const DialogueRun run =
      RunWith(Repeating(3), "4\r\n6\r\n7\r\n4\r\n6\r\n5\r\n",
              {{4, 0},
               {11, 2},
               {11, 3},
               {4, 1},
               {11, 9},
               {11, 3},
               {4, 1},
               {11, 9},
               {11, 3}});
  // The repeats are numbered on through the rounds. The score stays at the 1 right answer of the
  // first pass, however the repeats turn out.
  const std::string expected =
      kGreeting + "Aufgabe 1: Addition\r\n" + kSumWrong4 +
      "Aufgabe 2: Subtraktion\r\n9 - 3 = " + kRight + "\r\n" +
      "Aufgabe 3: Subtraktion\r\n" + kDifferenceWrong7 +
      "Wiederholung 1: Addition\r\n" + kSumWrong4 +
      "Wiederholung 2: Subtraktion\r\n9 - 3 = " + kRight + "\r\n" +
      "Wiederholung 3: Addition\r\n2 + 3 = " + kRight + "\r\n" + Score(3, 1) +
      "Benoetigte Wiederholungen: 3\r\n";
  EXPECT_EQ(run.output, expected);
  EXPECT_EQ(run.exit_code, 0);
}

// The line with the count is written even when it is 0.
TEST(TrainingOptionsTest, NoMissedTaskNoRepeat) {
  const DialogueRun run =
      RunWith(Repeating(1), "5\r\n", {{4, 0}, {11, 2}, {11, 3}});
  EXPECT_TRUE(run.output.ends_with("2 + 3 = " + kRight + "\r\n" + Score(1, 1) +
                                   "Benoetigte Wiederholungen: 0\r\n"))
      << run.output;
}

// An answer read as 0 at the end of input would be wrong for ever.
TEST(TrainingOptionsTest, TheEndOfInputEndsTheRepeats) {
  const struct {
    const char* what;
    std::string input;
    std::string repeats;
    int repeat_count;
  } cases[] = {
      {"during the tasks", "4\r\n", "", 0},
      {"during the repeats", "4\r\n4\r\n",
       "Wiederholung 1: Addition\r\n2 + 3 = " + Wrong("2 + 3 = 5") +
           Hints({"2 div 3"}) + "\r\n",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Draw> draws = {{4, 0}, {11, 2}, {11, 3},
                               {4, 0}, {11, 2}, {11, 3}};
    const DialogueRun run = RunWith(Repeating(2), c.input, draws);
    const std::string ending =
        c.repeats + Score(2, 0) +
        "Benoetigte Wiederholungen: " + std::to_string(c.repeat_count) + "\r\n";
    EXPECT_TRUE(run.output.ends_with(ending)) << run.output;
    EXPECT_EQ(run.exit_code, 0);
  }
}

TEST(TrainingOptionsTest, TheTimeRunsFromTheFirstPromptToTheLastAnswer) {
  using std::chrono::milliseconds;
  const struct {
    // Two tasks need three readings. The total is the last minus the first, 84.4 - 1.0 = 83.4
    // seconds, and the share is half of it; the middle reading does not show in the line.
    std::vector<milliseconds> readings;  // the first prompt, each answer
    std::string line;
  } cases[] = {
      {{milliseconds(1000), milliseconds(30000), milliseconds(84400)},
       "Zeit: 83.4 Sekunden, 41.7 Sekunden je Aufgabe\r\n"},
      // Tenths rounded half up, the total and the share alike.
      {{milliseconds(0), milliseconds(1), milliseconds(250)},
       "Zeit: 0.3 Sekunden, 0.1 Sekunden je Aufgabe\r\n"},
      {{milliseconds(5), milliseconds(6), milliseconds(54)},
       "Zeit: 0.0 Sekunden, 0.0 Sekunden je Aufgabe\r\n"},
      {{milliseconds(0), milliseconds(0), milliseconds(3'600'000'000)},
       "Zeit: 3600000.0 Sekunden, 1800000.0 Sekunden je Aufgabe\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TrainingSettings settings = AtLevel(1, 2);
    settings.show_time = true;
    const DialogueRun run = RunWith(
        settings, "5\r\n5\r\n",
        {{4, 0}, {11, 2}, {11, 3}, {4, 0}, {11, 2}, {11, 3}}, c.readings);
    EXPECT_TRUE(run.output.ends_with(Score(2, 2) + c.line)) << run.output;
  }
}

// The repeats' answers count; the time line follows the repeat count.
TEST(TrainingOptionsTest, TheTimeTakesInTheRepeats) {
  using std::chrono::milliseconds;
  TrainingSettings settings = Repeating(1);
  settings.show_time = true;
  // The share is per task, not per answer: two answers were given in 2.0 seconds, but there is one
  // task, so the share is 2.0 as well.
  const DialogueRun run =
      RunWith(settings, "4\r\n5\r\n", {{4, 0}, {11, 2}, {11, 3}},
              {milliseconds(0), milliseconds(1000), milliseconds(2000)});
  EXPECT_TRUE(run.output.ends_with(Score(1, 0) +
                                   "Benoetigte Wiederholungen: 1\r\n"
                                   "Zeit: 2.0 Sekunden, 2.0 Sekunden je "
                                   "Aufgabe\r\n"))
      << run.output;
}

}  // namespace
}  // namespace numbrill
