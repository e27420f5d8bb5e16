/*
 * Runs the default ten-task dialogue over text held in memory and compares the bytes it writes
 * with the expected ones. RunTrainer joins the parts: answers come from a MemorySource, draws from
 * a ScriptedRandomSource, and both the dialogue and an error report land in one MemorySink. Input
 * and draws have to match each other, since an unexpected bound or a leftover draw fails the test.
 * The first five tests follow runs to the score; the last three expect bad or missing input to end
 * the run with exit code 1.
 */
#include "numbrill/training_dialogue.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "consoleio/console.h"
#include "consoleio/program.h"
#include "consoleio/testing/memory_streams.h"
#include "consoleio/testing/report_text.h"
#include "gtest/gtest.h"
#include "numbrill/testing/dialogue_text.h"
#include "numbrill/testing/scripted_random_source.h"

namespace numbrill {
namespace {

using testing::Draw;

using testing::Hints;
using testing::kMenu;
using testing::kPrompt;
using testing::kRepeat;

std::string Score(int right_count) {
  return "Von 10 Aufgaben haben Sie " + std::to_string(right_count) +
         " richtig beantwortet.\r\n";
}

struct TrainerRun {
  std::string output;
  int exit_code;
};

// Runs the whole dialogue over `input` with scripted draws. When
// `output_at_draws` is given, it collects the output written before each draw.
TrainerRun RunTrainer(std::string input, std::vector<Draw> draws,
                      std::vector<std::string>* output_at_draws = nullptr) {
  consoleio::testing::MemorySource source(std::move(input));
  // A dialogue that loops without end fills the sink and ends with the
  // report of a full device instead of growing for ever.
  consoleio::testing::MemorySink sink(consoleio::SinkKind::kStream, 1 << 20,
                                      ENOSPC);
  // Declared after the sink, because the observer set below refers to the sink and must not
  // outlive it.
  testing::ScriptedRandomSource random(std::move(draws));
  if (output_at_draws != nullptr) {
    random.set_observer(
        [&](std::size_t) { output_at_draws->push_back(sink.bytes()); });
  }
  // The console errors that TrainingDialogue raises end here: RunDialogue writes the report into
  // the same sink and returns the exit code, so a test can check both.
  const int exit_code = consoleio::RunDialogue(
      source, sink, {"numbrill", false},
      [&](consoleio::Console& console) { TrainingDialogue(console, random); });
  // The result is built before random is destroyed, so unused draws are still recorded as a
  // failure of the calling test, even one that ignores the result.
  return {sink.bytes(), exit_code};
}

// Ten tasks of one kind posed by the same two draws; `bound` is the level's
// number of values.
std::vector<Draw> TenTimes(std::int32_t kind, std::int32_t bound,
                           std::int32_t first, std::int32_t second) {
  // `first` and `second` are draws, not operands: at level 3, which starts at -100, a draw of 100
  // stands for 0. The pair must make a task that fits the level at once, since no draws are
  // scripted for a second try.
  std::vector<Draw> draws;
  for (int task = 0; task < 10; ++task) {
    draws.insert(draws.end(), {{4, kind}, {bound, first}, {bound, second}});
  }
  return draws;
}

// Checks `text` against the report of an EInOutError with `message`, and
// nothing before it.
::testing::AssertionResult IsInOutReport(std::string_view text,
                                         std::string_view message) {
  if (consoleio::testing::EndsInReport(
          text, "", consoleio::testing::kInOutError, "numbrill", message)) {
    return ::testing::AssertionSuccess();
  }
  // Streaming copies the text, which matters because callers may pass a view of a temporary
  // string.
  return ::testing::AssertionFailure() << "not the report: " << text;
}

const std::string_view kInvalidNumber =
    consoleio::testing::kNoNumberMessage.windows_1252;
const std::string_view kReadPastEnd =
    consoleio::testing::kReadPastEndMessage.windows_1252;

TEST(TrainingDialogueTest, AWholeRun) {
  // A pair that makes no valid task is followed by another: 6 and 0 would divide by zero, 60 + 50
  // passes 100, and 3 - 9 falls below 0. The second bound of a product depends on the first
  // factor. For 3 it is 67 = 2 * 33 + 1, as 100 div 3 is 33, and the draw 37 gives 37 - 33 = 4;
  // for 4 it is 51 = 2 * 25 + 1, and 28 gives 28 - 25 = 3.
  const std::vector<Draw> draws = {
      {4, 0}, {101, 37}, {101, 45},                      // 37 + 45
      {4, 1}, {101, 7},  {101, 2},                       // 7 - 2
      {4, 2}, {101, 0},  {101, 5},                       // 0 * 5
      {4, 3}, {101, 6},  {101, 0},  {101, 7}, {101, 2},  // 7 div 2
      {4, 2}, {101, 3},  {67, 37},                       // 3 * 4
      {4, 0}, {101, 60}, {101, 50}, {101, 2}, {101, 3},  // 2 + 3
      {4, 1}, {101, 3},  {101, 9},  {101, 9}, {101, 3},  // 9 - 3
      {4, 3}, {101, 9},  {101, 3},                       // 9 div 3
      {4, 1}, {101, 7},  {101, 2},                       // 7 - 2
      {4, 2}, {101, 4},  {51, 28},                       // 4 * 3
  };
  // The 5 is refused as a level and 2 is taken; ten answers follow, and the last empty line serves
  // the wait for Enter. The answer 100 to 7 - 2 brings no hint, and "12 xyz" counts as 12. Tasks
  // 1, 3, 7, 8 and 10 are right, which makes the score 5.
  const std::string input =
      "5\r\n2\r\n82\r\n4\r\n0\r\n4\r\n15\r\n6\r\n6\r\n3\r\n100\r\n12 xyz\r\n"
      "\r\n";
  const std::string expected =
      kMenu + kPrompt + kRepeat + kPrompt + "\r\n" +
      "Aufgabe 1: Addition\r\n"
      "37 + 45 = Richtig!\r\n"
      "\r\n"
      "Aufgabe 2: Subtraktion\r\n"
      "7 - 2 = Leider falsch!\r\n"
      "Richtig waere: 7 - 2 = 5\r\n"
      "\r\n" +
      Hints({"6 - 2"}) +
      "\r\n"
      "Aufgabe 3: Multiplikation\r\n"
      "0 * 5 = Richtig!\r\n" +
      Hints({"0 * 4", "0 * 6", "0 * 3", "0 * 7", "0 * 2", "0 * 8", "0 * 1",
             "0 * 9", "0 * 0", "0 * 10"}) +
      "\r\n"
      "Aufgabe 4: (Ganzzahl-) Division\r\n"
      "7 div 2 = Leider falsch!\r\n"
      "Richtig waere: 7 div 2 = 3\r\n"
      "\r\n" +
      Hints({"8 div 2", "9 div 2"}) +
      "\r\n"
      "Aufgabe 5: Multiplikation\r\n"
      "3 * 4 = Leider falsch!\r\n"
      "Richtig waere: 3 * 4 = 12\r\n"
      "\r\n" +
      Hints({"3 * 5"}) +
      "\r\n"
      "Aufgabe 6: Addition\r\n"
      "2 + 3 = Leider falsch!\r\n"
      "Richtig waere: 2 + 3 = 5\r\n"
      "\r\n" +
      Hints({"2 * 3", "3 + 3"}) +
      "\r\n"
      "Aufgabe 7: Subtraktion\r\n"
      "9 - 3 = Richtig!\r\n"
      "\r\n"
      "Aufgabe 8: (Ganzzahl-) Division\r\n"
      "9 div 3 = Richtig!\r\n"
      "\r\n"
      "Aufgabe 9: Subtraktion\r\n"
      "7 - 2 = Leider falsch!\r\n"
      "Richtig waere: 7 - 2 = 5\r\n"
      "\r\n"
      "\r\n"
      "Aufgabe 10: Multiplikation\r\n"
      "4 * 3 = Richtig!\r\n"
      "\r\n" +
      Score(5);
  const TrainerRun run = RunTrainer(input, draws);
  EXPECT_EQ(run.output, expected);
  EXPECT_EQ(run.exit_code, 0);
}

TEST(TrainingDialogueTest, TheKindIsDrawnAfterTheHeaderAndBeforeTheOperands) {
  std::vector<std::string> output_at_draws;
  RunTrainer("1\r\n", TenTimes(0, 11, 0, 0), &output_at_draws);
  ASSERT_EQ(output_at_draws.size(), 30U);
  for (std::size_t draw = 0; draw < output_at_draws.size(); ++draw) {
    const std::string& output = output_at_draws[draw];
    // Three draws belong to each task. Draw 6 is the kind of task 3 and must find only its header
    // written; draws 7 and 8 are its operands and must find the word "Addition" as well.
    const std::string expected_end =
        draw % 3 == 0
            ? "\r\nAufgabe " + std::to_string(draw / 3 + 1) + ": "
            : "\r\nAufgabe " + std::to_string(draw / 3 + 1) + ": Addition\r\n";
    EXPECT_TRUE(output.ends_with(expected_end))
        << "draw " << draw << " after: " << output;
  }
}

struct LevelCase {
  const char* what;
  std::string input;
  std::string dialogue;  // from the menu to the header of task 1
  std::int32_t bound;    // the number of values of the chosen level
};

TEST(TrainingDialogueTest, TheLevelIsAskedForUntilItIsValid) {
  const std::string first = "\r\nAufgabe 1: Addition\r\n";
  const LevelCase cases[] = {
      {"valid at once", "1\r\n", kMenu + kPrompt + first, 11},
      {"0, 4 and -1", "0\r\n4\r\n-1\r\n3\r\n",
       kMenu + kPrompt + kRepeat + kPrompt + kRepeat + kPrompt + kRepeat +
           kPrompt + first,
       201},
      {"the rest of the line is discarded", "3 7\r\n", kMenu + kPrompt + first,
       201},
      {"empty lines bring no new prompt", "\r\n \t\r\n\r\n2\r\n",
       kMenu + kPrompt + first, 101},
      {"a lone CR ends a line", "9\r2\r",
       kMenu + kPrompt + kRepeat + kPrompt + first, 101},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // 0 + 0, answered 0 at the end of input: ten right answers, unless
    // something of the level's line reached an answer.
    const std::int32_t zero = c.bound == 201 ? 100 : 0;
    // The bound also checks which level was chosen, because the script refuses draws for another
    // range. In "3 7" a 7 left in the input would answer the first task wrongly and lower the
    // score to 9.
    const TrainerRun run =
        RunTrainer(c.input, TenTimes(0, c.bound, zero, zero));
    EXPECT_EQ(run.output.substr(0, c.dialogue.size()), c.dialogue);
    EXPECT_TRUE(run.output.ends_with("\r\n\r\n" + Score(10)));
    EXPECT_EQ(run.exit_code, 0);
  }
}

TEST(TrainingDialogueTest, TheScoreCountsTheRightAnswers) {
  std::string right_answers;
  std::string wrong_answers;
  for (int task = 0; task < 10; ++task) {
    right_answers += "5\r\n";
    wrong_answers += "6\r\n";
  }
  // 2 + 3 ten times.
  const TrainerRun all_right =
      RunTrainer("1\r\n" + right_answers + "\r\n", TenTimes(0, 11, 2, 3));
  EXPECT_TRUE(all_right.output.ends_with("Richtig!\r\n\r\n" + Score(10)));
  // The wrong answer 6 is the result of both 2 * 3 and 3 + 3, hence the two hints before the
  // score.
  const TrainerRun all_wrong =
      RunTrainer("1\r\n" + wrong_answers + "\r\n", TenTimes(0, 11, 2, 3));
  EXPECT_TRUE(all_wrong.output.ends_with(Hints({"2 * 3", "3 + 3"}) + "\r\n" +
                                         Score(0)));
}

TEST(TrainingDialogueTest, TheEndOfInputDuringTheTasksAnswersZero) {
  // 2 + 3 answered 0, ten times: 0 is wrong and fits 2 div 3.
  const TrainerRun run = RunTrainer("1\r\n", TenTimes(0, 11, 2, 3));
  std::string tasks;
  for (int task = 1; task <= 10; ++task) {
    tasks += "Aufgabe " + std::to_string(task) +
             ": Addition\r\n2 + 3 = Leider falsch!\r\n"
             "Richtig waere: 2 + 3 = 5\r\n\r\n" +
             Hints({"2 div 3"}) + "\r\n";
  }
  EXPECT_EQ(run.output, kMenu + kPrompt + "\r\n" + tasks + Score(0));
  EXPECT_EQ(run.exit_code, 0);
}

TEST(TrainingDialogueTest, NoNumberAtTheLevelPromptEndsTheRun) {
  // The empty script shows that the run ends before a task is drawn. In the last input 5 is a
  // number but no level, so the prompt comes twice, and rfind below looks for the report after the
  // later one.
  for (const char* input : {"zwei\r\n", "2.5\r\n", "5\r\n-\r\n"}) {
    SCOPED_TRACE(input);
    const TrainerRun run = RunTrainer(input, {});
    const std::size_t report_at = run.output.rfind(kPrompt) + kPrompt.size();
    EXPECT_TRUE(run.output.starts_with(kMenu + kPrompt));
    EXPECT_TRUE(IsInOutReport(std::string_view(run.output).substr(report_at),
                              kInvalidNumber));
    EXPECT_EQ(run.exit_code, 1);
  }
}

TEST(TrainingDialogueTest, NoNumberAtAnAnswerEndsTheRunWithoutScore) {
  // The first task is answered rightly, the second with a word.
  const TrainerRun run =
      RunTrainer("1\r\n5\r\nzwei\r\n7\r\n",
                 {{4, 0}, {11, 2}, {11, 3}, {4, 1}, {11, 9}, {11, 3}});
  // The text stops at the open second task. What follows must be the report alone, so neither a
  // score nor the remaining answer 7 can have played a part.
  const std::string dialogue = kMenu + kPrompt +
                               "\r\n"
                               "Aufgabe 1: Addition\r\n"
                               "2 + 3 = Richtig!\r\n"
                               "\r\n"
                               "Aufgabe 2: Subtraktion\r\n"
                               "9 - 3 = ";
  ASSERT_TRUE(run.output.starts_with(dialogue)) << run.output;
  EXPECT_TRUE(
      IsInOutReport(run.output.substr(dialogue.size()), kInvalidNumber));
  EXPECT_EQ(run.exit_code, 1);
}

TEST(TrainingDialogueTest, TheEndOfInputAtTheLevelPromptEndsTheRun) {
  // Blank lines are skipped without a new prompt, so the second case meets the end at the first
  // one. In the last case the octal escape \032 takes three digits and the 2 after it is a
  // character of its own; the control character counts as the end of input, so that valid level is
  // not reached.
  const struct {
    const char* input;
    std::string dialogue;
  } cases[] = {
      {"", kMenu + kPrompt},
      {"\r\n  \r\n", kMenu + kPrompt},
      {"4\r\n", kMenu + kPrompt + kRepeat + kPrompt},
      {"0\r\n\0322\r\n", kMenu + kPrompt + kRepeat + kPrompt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const TrainerRun run = RunTrainer(c.input, {});
    ASSERT_TRUE(run.output.starts_with(c.dialogue)) << run.output;
    EXPECT_TRUE(
        IsInOutReport(run.output.substr(c.dialogue.size()), kReadPastEnd));
    EXPECT_EQ(run.exit_code, 1);
  }
}

}  // namespace
}  // namespace numbrill
