#include "numbrill/tasks.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "consoleio/console.h"
#include "consoleio/console_error.h"
#include "consoleio/testing/memory_streams.h"
#include "gtest/gtest.h"
#include "numbrill/testing/dialogue_text.h"
#include "numbrill/testing/scripted_random_source.h"

namespace numbrill {
namespace {

using testing::Draw;

constexpr Range kLevel1{0, 10};
constexpr Range kLevel2{0, 100};
constexpr Range kLevel3{-100, 100};

struct TaskRun {
  std::string output;
  bool right;
};

TaskRules InRange(Range range) {
  TaskRules rules;
  rules.range = range;
  return rules;
}

// Asks one task of `op` with the scripted draws; `input` holds the typed
// answer.
TaskRun RunTask(Operator op, Range range, std::vector<Draw> draws,
                std::string input) {
  consoleio::testing::MemorySource source(std::move(input));
  consoleio::testing::MemorySink sink;
  consoleio::Console console(source, sink);
  testing::ScriptedRandomSource random(std::move(draws));
  const TaskOutcome outcome =
      AskTask(console, random, op, InRange(range), Asking{});
  return {sink.bytes(), outcome.right};
}

// The expected texts, shared with the dialogue's tests.
using testing::Hints;
using testing::kRight;
using testing::Wrong;

// Each case scripts every draw with the bound it must be asked for, so a
// wrong bound, a missing redraw of x, or a third draw per attempt fails.
struct DrawingCase {
  const char* what;
  Operator op;
  Range range;
  std::vector<Draw> draws;
  std::string opening;  // the word line and the prompt
};

TEST(TaskDrawingTest, PosesTheTaskTheRuleGives) {
  const DrawingCase cases[] = {
      {"addition",
       Operator::kPlus,
       kLevel1,
       {{11, 3}, {11, 4}},
       "Addition\r\n3 + 4 = "},
      {"a sum above the range draws both anew",
       Operator::kPlus,
       kLevel1,
       {{11, 7}, {11, 5}, {11, 2}, {11, 5}},
       "Addition\r\n2 + 5 = "},
      {"a sum below the range",
       Operator::kPlus,
       kLevel3,
       {{201, 0}, {201, 50}, {201, 150}, {201, 60}},
       "Addition\r\n50 + -40 = "},
      {"a negative difference in level 2",
       Operator::kMinus,
       kLevel2,
       {{101, 3}, {101, 9}, {101, 9}, {101, 3}},
       "Subtraktion\r\n9 - 3 = "},
      {"a negative subtrahend",
       Operator::kMinus,
       kLevel3,
       {{201, 104}, {201, 97}},
       "Subtraktion\r\n4 - -3 = "},
      {"a difference above level 3",
       Operator::kMinus,
       kLevel3,
       {{201, 200}, {201, 0}, {201, 100}, {201, 100}},
       "Subtraktion\r\n0 - 0 = "},
      {"first factor 0: second from the whole range",
       Operator::kTimes,
       kLevel3,
       {{201, 100}, {201, 3}},
       "Multiplikation\r\n0 * -97 = "},
      {"q = 3, m = 7; a negative product in level 1",
       Operator::kTimes,
       kLevel1,
       {{11, 3}, {7, 0}, {11, 3}, {7, 5}},
       "Multiplikation\r\n3 * 2 = "},
      {"q = 1, m = 3",
       Operator::kTimes,
       kLevel2,
       {{101, 100}, {3, 2}},
       "Multiplikation\r\n100 * 1 = "},
      {"level 3, positive x: negative second factor",
       Operator::kTimes,
       kLevel3,
       {{201, 105}, {41, 17}},
       "Multiplikation\r\n5 * -3 = "},
      {"level 3, negative x: only 100 div |x| is accepted",
       Operator::kTimes,
       kLevel3,
       {{201, 93}, {29, 1}, {201, 93}, {29, 0}},
       "Multiplikation\r\n-7 * 14 = "},
      {"q = 100 div -51 truncates to -1",
       Operator::kTimes,
       kLevel3,
       {{201, 49}, {3, 2}, {201, 49}, {3, 0}},
       "Multiplikation\r\n-51 * 1 = "},
      {"x = -100",
       Operator::kTimes,
       kLevel3,
       {{201, 0}, {3, 0}},
       "Multiplikation\r\n-100 * 1 = "},
      {"a divisor of 0 draws both anew",
       Operator::kDiv,
       kLevel1,
       {{11, 6}, {11, 0}, {11, 9}, {11, 3}},
       "(Ganzzahl-) Division\r\n9 div 3 = "},
      {"a divisor of 0 in level 3",
       Operator::kDiv,
       kLevel3,
       {{201, 0}, {201, 100}, {201, 93}, {201, 102}},
       "(Ganzzahl-) Division\r\n-7 div 2 = "},
      {"a dividend smaller than the divisor",
       Operator::kDiv,
       kLevel1,
       {{11, 3}, {11, 7}},
       "(Ganzzahl-) Division\r\n3 div 7 = "},
  };
  for (const DrawingCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TaskRun run = RunTask(c.op, c.range, c.draws, "");
    EXPECT_EQ(run.output.substr(0, c.opening.size()), c.opening);
  }
}

struct VerdictCase {
  const char* what;
  Operator op;
  Range range;
  std::vector<Draw> draws;
  std::string input;
  std::string output;
  bool right;
};

TEST(TaskVerdictTest, WritesTheVerdictAndReturnsIt) {
  const VerdictCase cases[] = {
      {"right",
       Operator::kPlus,
       kLevel1,
       {{11, 3}, {11, 4}},
       "7\r\n",
       "Addition\r\n3 + 4 = " + std::string(kRight),
       true},
      {"wrong, negative operand",
       Operator::kMinus,
       kLevel3,
       {{201, 104}, {201, 97}},
       "1\r\n",
       "Subtraktion\r\n4 - -3 = " + Wrong("4 - -3 = 7") + Hints({"4 + -3"}),
       false},
      {"the quotient truncates toward zero",
       Operator::kDiv,
       kLevel3,
       {{201, 93}, {201, 102}},
       "-3\r\n",
       "(Ganzzahl-) Division\r\n-7 div 2 = " + std::string(kRight),
       true},
      {"a negative quotient",
       Operator::kDiv,
       kLevel3,
       {{201, 107}, {201, 98}},
       "-4\r\n",
       "(Ganzzahl-) Division\r\n7 div -2 = " + Wrong("7 div -2 = -3") +
           Hints({"8 div -2", "9 div -2"}),
       false},
      {"two negatives",
       Operator::kDiv,
       kLevel3,
       {{201, 93}, {201, 98}},
       "3\r\n",
       "(Ganzzahl-) Division\r\n-7 div -2 = " + std::string(kRight),
       true},
      {"the rest of the answer line is discarded",
       Operator::kTimes,
       kLevel2,
       {{101, 3}, {67, 37}},
       "12 abc\r\n",
       "Multiplikation\r\n3 * 4 = " + std::string(kRight),
       true},
      {"the end of input answers 0",
       Operator::kPlus,
       kLevel1,
       {{11, 3}, {11, 4}},
       "",
       "Addition\r\n3 + 4 = " + Wrong("3 + 4 = 7") + Hints({"3 div 4"}),
       false},
      {"0 as a right quotient",
       Operator::kDiv,
       kLevel1,
       {{11, 3}, {11, 7}},
       "0\r\n",
       "(Ganzzahl-) Division\r\n3 div 7 = " + std::string(kRight),
       true},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TaskRun run = RunTask(c.op, c.range, c.draws, c.input);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.right, c.right);
  }
}

TEST(TaskVerdictTest, AnAnswerThatIsNoNumberEndsTheTaskAtThePrompt) {
  consoleio::testing::MemorySource source("2.5\r\n");
  consoleio::testing::MemorySink sink;
  consoleio::Console console(source, sink);
  testing::ScriptedRandomSource random({{11, 3}, {11, 4}});
  try {
    AskTask(console, random, Operator::kPlus, InRange(kLevel1), Asking{});
    ADD_FAILURE() << "the task returned";
  } catch (const consoleio::ConsoleError& error) {
    EXPECT_EQ(error.number(), consoleio::kInvalidNumericInputError);
  }
  EXPECT_EQ(sink.bytes(), "Addition\r\n3 + 4 = ");
}

// A patient task asks again after a token that is no number, with the
// dialogue's own line and the same prompt; a number, the end of input and
// the rest of a line keep their rules.
TEST(TaskVerdictTest, APatientTaskAsksAgainForANumber) {
  const std::string again = "Bitte wiederholen Sie Ihre Eingabe: \r\n3 + 4 = ";
  const struct {
    std::string input;
    std::string output;  // after the word line and the first prompt
    bool right;
  } cases[] = {
      {"1o\r\n7\r\n", again + kRight, true},
      {"sieben acht\r\nx\r\n7 und mehr\r\n", again + again + kRight, true},
      {"7.0\r\n6\r\n", again + Wrong("3 + 4 = 7") + Hints({"2 + 4"}), false},
      {"abc", again + Wrong("3 + 4 = 7") + Hints({"3 div 4"}), false},
      {"99999999999\r\n\r\n7\r\n", again + kRight, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    consoleio::testing::MemorySource source(c.input);
    consoleio::testing::MemorySink sink;
    consoleio::Console console(source, sink);
    testing::ScriptedRandomSource random({{11, 3}, {11, 4}});
    Asking asking;
    asking.patient = true;
    const TaskOutcome outcome =
        AskTask(console, random, Operator::kPlus, InRange(kLevel1), asking);
    EXPECT_EQ(sink.bytes(), "Addition\r\n3 + 4 = " + c.output);
    EXPECT_EQ(outcome.right, c.right);
  }
}

// The watcher hears of the first prompt and of the answer, once each, even
// when a patient task asks again in between.
TEST(TaskVerdictTest, TheWatcherHearsOfOnePromptAndOneAnswer) {
  struct Log : AnswerWatcher {
    std::string events;
    void PromptShown() override { events += "prompt "; }
    void Answered() override { events += "answer "; }
  } log;
  consoleio::testing::MemorySource source("x\r\ny\r\n7\r\n");
  consoleio::testing::MemorySink sink;
  consoleio::Console console(source, sink);
  testing::ScriptedRandomSource random({{11, 3}, {11, 4}});
  Asking asking;
  asking.patient = true;
  asking.watcher = &log;
  AskTask(console, random, Operator::kPlus, InRange(kLevel1), asking);
  AskAgain(console, Task{Operator::kMinus, 9, 3}, asking);
  EXPECT_EQ(log.events, "prompt answer prompt answer ");
}

// The draws that make the routine pose `x op y` at its first attempt.
std::vector<Draw> DrawsPosing(Operator op, Range range, std::int32_t x,
                              std::int32_t y) {
  const std::int32_t n = range.high - range.low + 1;
  if (op == Operator::kTimes && x != 0) {
    const std::int32_t q = range.high / x;
    return {{n, x - range.low}, {2 * std::abs(q) + 1, y + q}};
  }
  return {{n, x - range.low}, {n, y - range.low}};
}

struct HintCase {
  Operator op;
  std::int32_t x;
  std::int32_t y;
  std::int32_t answer;
  std::string verdict;  // the verdict lines
  std::vector<std::string> hint_tasks;
  Range range = kLevel1;
};

// Runs each case and compares the output from the verdict on: after the
// word line, the prompt is the only text that contains " = ".
void ExpectHints(const std::vector<HintCase>& cases) {
  for (const HintCase& c : cases) {
    const std::vector<Draw> draws = DrawsPosing(c.op, c.range, c.x, c.y);
    SCOPED_TRACE("x = " + std::to_string(c.x) + ", y = " + std::to_string(c.y) +
                 ", answer " + std::to_string(c.answer));
    const TaskRun run =
        RunTask(c.op, c.range, draws, std::to_string(c.answer) + "\r\n");
    const std::size_t prompt_end = run.output.find(" = ") + 3;
    EXPECT_EQ(run.output.substr(prompt_end), c.verdict + Hints(c.hint_tasks));
  }
}

TEST(TaskHintTest, WorkedExamples) {
  using enum Operator;
  ExpectHints({
      {kMinus, 7, 2, 4, Wrong("7 - 2 = 5"), {"6 - 2"}},
      {kPlus, 4, 3, 8, Wrong("4 + 3 = 7"), {"5 + 3"}},
      {kPlus, 2, 3, 6, Wrong("2 + 3 = 5"), {"2 * 3", "3 + 3"}},
      {kMinus, 2, 2, 4, Wrong("2 - 2 = 0"), {"2 + 2", "2 * 2"}},
      {kTimes, 3, 4, 15, Wrong("3 * 4 = 12"), {"3 * 5"}, kLevel2},
      {kTimes, 1, 5, 4, Wrong("1 * 5 = 5"), {"5 - 1", "1 * 4"}},
      {kTimes,
       0,
       5,
       0,
       kRight,
       {"0 * 4", "0 * 6", "0 * 3", "0 * 7", "0 * 2", "0 * 8", "0 * 1", "0 * 9",
        "0 * 0", "0 * 10"}},
      {kDiv, 7, 2, 4, Wrong("7 div 2 = 3"), {"8 div 2", "9 div 2"}},
      {kDiv,
       6,
       3,
       3,
       Wrong("6 div 3 = 2"),
       {"6 - 3", "6 div 2", "9 div 3", "10 div 3", "11 div 3"}},
      {kDiv,
       -7,
       2,
       -4,
       Wrong("-7 div 2 = -3"),
       {"-8 div 2", "-9 div 2"},
       kLevel3},
  });
}

TEST(TaskHintTest, ARightAnswerGetsNoHintUnlessAFactorIsZero) {
  using enum Operator;
  ExpectHints({
      {kPlus, 4, 3, 7, kRight, {}},
      {kMinus, 7, 2, 5, kRight, {}},
      // 10 div 3 and 11 div 3 give 3 as well.
      {kDiv, 9, 3, 3, kRight, {}},
      {kTimes, 2, 3, 6, kRight, {}},
      {kTimes,
       3,
       0,
       0,
       kRight,
       {"2 * 0", "4 * 0", "1 * 0", "5 * 0", "0 * 0", "6 * 0", "-1 * 0", "7 * 0",
        "-2 * 0", "8 * 0"}},
      {kTimes, 0, 0, 0, kRight, {"-1 * 0", "1 * 0", "0 * -1", "0 * 1",
                                 "-2 * 0", "2 * 0", "0 * -2", "0 * 2",
                                 "-3 * 0", "3 * 0", "0 * -3", "0 * 3",
                                 "-4 * 0", "4 * 0", "0 * -4", "0 * 4",
                                 "-5 * 0", "5 * 0", "0 * -5", "0 * 5"}},
  });
}

TEST(TaskHintTest, EdgeCases) {
  using enum Operator;
  ExpectHints({
      // The same task line twice: x equals y.
      {kPlus, 5, 5, 0, Wrong("5 + 5 = 10"), {"5 - 5", "5 - 5"}},
      {kPlus, 3, 3, 1, Wrong("3 + 3 = 6"), {"3 div 3", "3 div 3"}},
      // Nothing fits: the verdict's empty line ends the task's output.
      {kMinus, 7, 2, 100, Wrong("7 - 2 = 5"), {}},
      // Ordered by step first, test second.
      {kDiv,
       9,
       3,
       2,
       Wrong("9 div 3 = 3"),
       {"8 div 3", "9 div 4", "7 div 3", "6 div 3"}},
      // x = 0: y div x is skipped.
      {kDiv, 0, 3, 1, Wrong("0 div 3 = 0"), {"3 div 3", "4 div 3", "5 div 3"}},
      // The step at which 4 - i is 0 writes nothing.
      {kDiv,
       -6,
       4,
       -2,
       Wrong("-6 div 4 = -1"),
       {"-6 + 4", "-6 div 3", "-8 div 4", "-9 div 4", "-10 div 4", "-11 div 4"},
       kLevel3},
      // Hint operands may leave the range.
      {kPlus, 0, 5, 4, Wrong("0 + 5 = 5"), {"-1 + 5"}},
      {kMinus, 4, -3, 8, Wrong("4 - -3 = 7"), {"5 - -3"}, kLevel3},
      // A wrong answer with a factor of 0: the shifted factor 0 stays 0.
      {kTimes, 0, 5, 5, Wrong("0 * 5 = 0"), {"0 + 5", "5 - 0", "1 * 5"}},
      {kTimes,
       -7,
       14,
       -84,
       Wrong("-7 * 14 = -98"),
       {"-6 * 14", "-7 * 12"},
       kLevel3},
  });
}

// The chance of each task (op, x, y) that a run of `choice` poses, worked
// out from the drawing rules by going through every attempt: the kind is
// one of the chosen, each with the same chance; an attempt's chance is the
// product of its draws' chances, and a posed task is an accepted attempt,
// so the accepted attempts' chances are scaled to add up to 1.
using TaskKey = std::tuple<Operator, std::int32_t, std::int32_t>;
using Chances = std::map<TaskKey, double>;

// The chance of each attempt of `op` in the times tables that is taken:
// every pair of a left number and a right one (unless it is fixed).
Chances TimesTableAttempts(Operator op, const TaskRules& rules) {
  Chances attempts;
  for (std::int32_t left = 1; left <= 10; ++left) {
    for (std::int32_t right = 1; right <= 10; ++right) {
      if (rules.right_operand && right != *rules.right_operand) continue;
      const std::int32_t x = op == Operator::kDiv ? left * right : left;
      attempts[{op, x, right}] += 1;
    }
  }
  return attempts;
}

// The chance of each attempt of `op` in the rules' range that is taken:
// x and y each from the whole range, or y by the second factor's rule, or
// y fixed; an attempt is taken when its result lies in the range.
Chances RangeAttempts(Operator op, const TaskRules& rules) {
  const Range range = rules.range;
  const std::int32_t n = range.high - range.low + 1;
  Chances attempts;
  auto attempt = [&](std::int32_t x, std::int32_t y, double chance) {
    if (Contains(range, y) && (op != Operator::kDiv || y != 0) &&
        Contains(range, Apply(op, x, y))) {
      attempts[{op, x, y}] += chance;
    }
  };
  for (std::int32_t x = range.low; x <= range.high; ++x) {
    if (rules.right_operand) {
      attempt(x, *rules.right_operand, 1.0 / n);
      continue;
    }
    if (op == Operator::kTimes && x != 0) {
      const std::int32_t q = range.high / x;
      const std::int32_t m = 2 * std::abs(q) + 1;
      for (std::int32_t draw = 0; draw < m; ++draw) {
        attempt(x, draw - q, 1.0 / n / m);
      }
      continue;
    }
    for (std::int32_t y = range.low; y <= range.high; ++y) {
      attempt(x, y, 1.0 / n / n);
    }
  }
  return attempts;
}

Chances PosedChances(const OperatorChoice& choice, const TaskRules& rules) {
  Chances chances;
  for (std::int32_t k = 0; k < choice.count; ++k) {
    const Operator op = choice.operators[static_cast<std::size_t>(k)];
    const Chances attempts = rules.times_tables ? TimesTableAttempts(op, rules)
                                                : RangeAttempts(op, rules);
    double taken = 0;
    for (const auto& [task, chance] : attempts) taken += chance;
    for (const auto& [task, chance] : attempts) {
      chances[task] = chance / taken / choice.count;
    }
  }
  return chances;
}

// The 0.1 % upper quantile of the chi-square distribution with `freedom`
// degrees of freedom (Wilson and Hilferty's approximation).
double ChiSquareLimit(double freedom) {
  const double z = 3.09;
  const double a = 2.0 / (9.0 * freedom);
  return freedom * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

OperatorChoice Only(std::initializer_list<Operator> ops) {
  OperatorChoice choice;
  choice.count = 0;
  for (Operator op : ops) choice.operators[choice.count++] = op;
  return choice;
}

// Draws `draws` tasks as a run does (the kind, then DrawTask) from a fixed
// seed and holds the counts to the chances that the rules give: every
// posed task must be one the rules can pose, and Pearson's chi-square
// over the tasks (those with fewer than 5 expected draws pooled) must stay
// below its 0.1 % quantile. A rejected attempt that kept its first operand,
// a wrong bound for a draw or a kind drawn unevenly all fail here.
void ExpectDrawnAsTheRulesGive(const OperatorChoice& choice,
                               const TaskRules& rules, int draws) {
  const Chances chances = PosedChances(choice, rules);
  std::map<TaskKey, int> counts;
  SeededSource random(20261221);
  for (int i = 0; i < draws; ++i) {
    const Operator op = DrawOperator(random, choice);
    const Task task = DrawTask(random, op, rules);
    const TaskKey key{task.op, task.x, task.y};
    if (!chances.contains(key)) {
      ADD_FAILURE() << task.x << OperatorText(task.op) << task.y
                    << " is no task of the rules";
      return;
    }
    ++counts[key];
  }
  double chi_square = 0;
  double pooled_expected = 0;
  int pooled_count = 0;
  int cells = 0;
  for (const auto& [key, chance] : chances) {
    const double expected = chance * draws;
    const int count = counts.contains(key) ? counts.at(key) : 0;
    // A task the rules pose often is reached: no fact of a table is lost.
    if (expected >= 20) {
      EXPECT_GT(count, 0) << std::get<1>(key) << OperatorText(std::get<0>(key))
                          << std::get<2>(key) << " is never posed";
    }
    if (expected < 5) {
      pooled_expected += expected;
      pooled_count += count;
      continue;
    }
    chi_square += (count - expected) * (count - expected) / expected;
    ++cells;
  }
  if (pooled_expected > 0) {
    chi_square += (pooled_count - pooled_expected) *
                  (pooled_count - pooled_expected) / pooled_expected;
    ++cells;
  }
  ASSERT_GT(cells, 1);
  EXPECT_LT(chi_square, ChiSquareLimit(cells - 1))
      << chances.size() << " tasks, " << cells << " cells";
}

TEST(TaskStatisticsTest, RangesPoseEachTaskAsOftenAsTheRulesGive) {
  using enum Operator;
  const struct {
    Range range;
    std::optional<std::int32_t> right_operand;
    OperatorChoice choice;
  } cases[] = {
      {kLevel1, std::nullopt, OperatorChoice{}},
      {{-10, 10}, std::nullopt, OperatorChoice{}},
      {{0, 20}, std::nullopt, OperatorChoice{}},
      {{-7, 3}, std::nullopt, OperatorChoice{}},
      {{-3, 0}, std::nullopt, OperatorChoice{}},
      {{0, 1}, std::nullopt, OperatorChoice{}},
      {{0, 1000}, 7, Only({kTimes, kDiv})},
      {{-20, 20}, -3, OperatorChoice{}},
      {{-100, 100}, std::nullopt, Only({kTimes})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.range.low) + " to " +
                 std::to_string(c.range.high));
    TaskRules rules = InRange(c.range);
    rules.right_operand = c.right_operand;
    ExpectDrawnAsTheRulesGive(c.choice, rules, 40000);
  }
}

TEST(TaskStatisticsTest, TheTimesTablesPoseEveryFactEvenly) {
  using enum Operator;
  for (std::optional<std::int32_t> right_operand :
       {std::optional<std::int32_t>(), std::optional<std::int32_t>(1),
        std::optional<std::int32_t>(7), std::optional<std::int32_t>(10)}) {
    SCOPED_TRACE(right_operand ? *right_operand : 0);
    TaskRules rules;
    rules.times_tables = true;
    rules.right_operand = right_operand;
    const OperatorChoice both = Only({kTimes, kDiv});
    EXPECT_EQ(PosedChances(both, rules).size(), right_operand ? 20U : 200U);
    ExpectDrawnAsTheRulesGive(both, rules, 40000);
    ExpectDrawnAsTheRulesGive(Only({kDiv}), rules, 10000);
  }
}

// The facts themselves, drawn by script: a factor (or quotient) first,
// then the right factor (or divisor) unless it is fixed, once each.
TEST(TaskDrawingTest, TheTimesTablesDrawOnceWithBoundTen) {
  const struct {
    Operator op;
    std::optional<std::int32_t> right_operand;
    std::vector<Draw> draws;
    std::int32_t x;
    std::int32_t y;
  } cases[] = {
      {Operator::kTimes, std::nullopt, {{10, 0}, {10, 9}}, 1, 10},
      {Operator::kTimes, std::nullopt, {{10, 9}, {10, 6}}, 10, 7},
      {Operator::kTimes, 7, {{10, 2}}, 3, 7},
      {Operator::kDiv, std::nullopt, {{10, 7}, {10, 6}}, 56, 7},
      {Operator::kDiv, std::nullopt, {{10, 9}, {10, 9}}, 100, 10},
      {Operator::kDiv, 1, {{10, 0}}, 1, 1},
      {Operator::kDiv, 7, {{10, 9}}, 70, 7},
  };
  for (const auto& c : cases) {
    TaskRules rules;
    rules.times_tables = true;
    rules.right_operand = c.right_operand;
    testing::ScriptedRandomSource random(c.draws);
    const Task task = DrawTask(random, c.op, rules);
    EXPECT_EQ(task.x, c.x);
    EXPECT_EQ(task.y, c.y);
    EXPECT_EQ(task.op, c.op);
  }
}

// At the bounds of a range the draws, the results and every hint's value
// stay exact: under the undefined-behaviour sanitizer an overflow of 32
// bits fails the test.
TEST(TaskDrawingTest, TheWidestRangesStayWithinThirtyTwoBits) {
  const Range ranges[] = {{-kMaxRangeBound, kMaxRangeBound},
                          {0, kMaxRangeBound},
                          {-1, kMaxRangeBound},
                          {-kMaxRangeBound, 1}};
  SeededSource random(7);
  for (const Range range : ranges) {
    for (Operator op : kAllOperators) {
      for (int i = 0; i < 2000; ++i) {
        const Task task = DrawTask(random, op, InRange(range));
        ASSERT_TRUE(Contains(range, task.x));
        ASSERT_TRUE(Contains(range, task.y));
        ASSERT_TRUE(Contains(range, Apply(op, task.x, task.y)));
      }
    }
  }
  // The largest products a hint forms: x * y of an addition of two bounds.
  ExpectHints({
      {Operator::kPlus,
       kMaxRangeBound,
       -kMaxRangeBound,
       -1,
       Wrong("1000000 + -1000000 = 0"),
       {"1000000 div -1000000", "-1000000 div 1000000", "999999 + -1000000"},
       {-kMaxRangeBound, kMaxRangeBound}},
      {Operator::kMinus,
       -kMaxRangeBound,
       -kMaxRangeBound,
       -1,
       Wrong("-1000000 - -1000000 = 0"),
       {"-1000001 - -1000000"},
       {-kMaxRangeBound, kMaxRangeBound}},
  });
}

}  // namespace
}  // namespace numbrill
