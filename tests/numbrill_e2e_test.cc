// numbrill run as a user or a script runs it: bytes on standard input, the
// dialogue on standard output. The tasks come from a clock-seeded source, so
// these tests hold the program to what does not depend on the draws, and to
// properties that every drawn task must have.
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "consoleio/testing/report_text.h"
#include "gtest/gtest.h"
#include "numbrill/testing/dialogue_text.h"
#include "tests/numbrill_transcript.h"
#include "tests/run_binary.h"

namespace {

using numbrill::testing::kMenu;
using numbrill::testing::kPrompt;
using numbrill::testing::kRepeat;
// The Windows-1252 form of the message, the encoding these tests expect in the captured output.
const std::string_view kInvalidNumber =
    consoleio::testing::kNoNumberMessage.windows_1252;
const std::string_view kReadPastEnd =
    consoleio::testing::kReadPastEndMessage.windows_1252;

e2e::Outcome RunNumbrill(const std::string& input) {
  return e2e::RunBinary(NUMBRILL_PATH, input);
}

// The report of an EInOutError with `message`, and nothing before it.
::testing::AssertionResult IsInOutReport(const std::string& text,
                                         std::string_view message) {
  // The empty second argument is the dialogue allowed before the report, so callers must cut off
  // the dialogue first.
  if (consoleio::testing::EndsInReport(text, "",
                                       consoleio::testing::kInOutError,
                                       NUMBRILL_FILE_NAME, message)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "not the report: " << text;
}

TEST(NumbrillEndToEnd, TheMenuAndTheLevelEntry) {
  // 0, 4 and -1 are numbers outside the levels 1 to 3, and each brings the repeat text and a new
  // prompt. The empty line brings neither, so the 1 after it still answers the fourth prompt.
  const e2e::Outcome outcome = RunNumbrill("0\r\n4\r\n-1\r\n\r\n1\r\n");
  const std::string expected = kMenu + kPrompt + kRepeat + kPrompt + kRepeat +
                               kPrompt + kRepeat + kPrompt + "\r\nAufgabe 1: ";
  // Only the start is compared, because what follows "Aufgabe 1: " is drawn anew in each run.
  EXPECT_EQ(outcome.output.substr(0, expected.size()), expected);
  EXPECT_EQ(outcome.exit_code, 0);
}

TEST(NumbrillEndToEnd, AWordAtTheLevelPromptEndsTheRun) {
  const e2e::Outcome outcome = RunNumbrill("zwei\r\n1\r\n");
  const std::string dialogue = kMenu + kPrompt;
  // This must stop the test on a mismatch: with output shorter than the dialogue, the substr below
  // would throw.
  ASSERT_EQ(outcome.output.substr(0, dialogue.size()), dialogue);
  EXPECT_TRUE(
      IsInOutReport(outcome.output.substr(dialogue.size()), kInvalidNumber));
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(outcome.signal, 0);
}

TEST(NumbrillEndToEnd, TheEndOfInputBeforeAValidLevelEndsTheRun) {
  // Empty lines leave the first prompt standing, while the 5 is refused once and prompted for
  // again before the input runs out.
  const struct {
    std::string input;
    std::string dialogue;
  } cases[] = {
      {"", kMenu + kPrompt},
      {"\r\n\r\n", kMenu + kPrompt},
      {"5\r\n", kMenu + kPrompt + kRepeat + kPrompt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const e2e::Outcome outcome = RunNumbrill(c.input);
    ASSERT_EQ(outcome.output.substr(0, c.dialogue.size()), c.dialogue);
    EXPECT_TRUE(
        IsInOutReport(outcome.output.substr(c.dialogue.size()), kReadPastEnd));
    EXPECT_EQ(outcome.exit_code, 1);
    // A program that kept prompting at the end of input would show up here.
    EXPECT_FALSE(outcome.timed_out);
  }
}

TEST(NumbrillEndToEnd, AWordAsAnAnswerEndsTheRunWithoutScore) {
  // The 7 after the word must go unread: the report has to follow the first task directly, with no
  // second task and no score.
  const e2e::Outcome outcome = RunNumbrill("2\r\nzwei\r\n7\r\n");
  const std::string start = kMenu + kPrompt + "\r\n";
  ASSERT_EQ(outcome.output.substr(0, start.size()), start);
  const std::string rest = outcome.output.substr(start.size());
  const std::regex first_task(
      "Aufgabe 1: (Addition|Subtraktion|Multiplikation|\\(Ganzzahl-\\) "
      "Division)\r\n-?[0-9]+ (\\+|-|\\*|div) -?[0-9]+ = ");
  std::smatch task;
  // match_continuous ties the match to the start of rest, so stray text before the task fails the
  // test. The suffix is then exactly what follows "= ".
  ASSERT_TRUE(std::regex_search(rest, task, first_task,
                                std::regex_constants::match_continuous))
      << rest;
  EXPECT_TRUE(IsInOutReport(task.suffix().str(), kInvalidNumber));
  EXPECT_EQ(outcome.exit_code, 1);
}

TEST(NumbrillEndToEnd, TheEndOfInputDuringTheTasksReachesTheScore) {
  const e2e::Outcome outcome = RunNumbrill("1\r\n");
  std::size_t at = 0;
  for (int task = 1; task <= 10; ++task) {
    // The first header follows the empty line after the prompt, the others
    // the empty line after the task before.
    const std::string header = (task == 1 ? "\r\n" : "\r\n\r\n") +
                               std::string("Aufgabe ") + std::to_string(task) +
                               ": ";
    // Each search starts at the header found before, which enforces the order. The colon in the
    // header keeps "Aufgabe 1: " from matching "Aufgabe 10: ".
    at = outcome.output.find(header, at);
    ASSERT_NE(at, std::string::npos) << "no header " << task;
  }
  // [\s\S] stands in for the dot, which does not match line breaks in this grammar. regex_match
  // must cover the whole output, so nothing may follow the score. The count stays open because it
  // depends on the draws.
  const std::regex ending(
      "[\\s\\S]*\r\n\r\nVon 10 Aufgaben haben Sie ([0-9]|10) richtig "
      "beantwortet\\.\r\n");
  EXPECT_TRUE(std::regex_match(outcome.output, ending)) << outcome.output;
  EXPECT_EQ(outcome.exit_code, 0);
}

TEST(NumbrillEndToEnd, EveryTaskKeepsToItsLevelAndItsAnswer) {
  struct Level {
    int number;
    std::int64_t low;
    std::int64_t high;
  };
  const Level levels[] = {{1, 0, 10}, {2, 0, 100}, {3, -100, 100}};
  for (const Level& level : levels) {
    // The same answer goes to all ten tasks, so which of them are right varies with the draws.
    for (std::int64_t answer : {0, 1, 5}) {
      SCOPED_TRACE("level " + std::to_string(level.number) + ", answer " +
                   std::to_string(answer));
      std::string input = std::to_string(level.number) + "\r\n";
      for (int task = 0; task < 10; ++task) {
        input += std::to_string(answer) + "\r\n";
      }
      const e2e::Outcome outcome = RunNumbrill(input + "\r\n");
      ASSERT_EQ(outcome.exit_code, 0);
      // The 2 covers the "\r\n" after the prompt; cutting it off too makes lines begin with the
      // first task's header.
      ASSERT_EQ(outcome.output.substr(0, kMenu.size() + kPrompt.size() + 2),
                kMenu + kPrompt + "\r\n");
      const std::vector<std::string> lines =
          e2e::Lines(outcome.output.substr(kMenu.size() + kPrompt.size() + 2));
      std::size_t at = 0;
      int right_count = 0;
      for (int number = 1; number <= 10; ++number) {
        // ReadTask moves at past the task it reads, so after ten tasks it is the index of the
        // score line.
        const std::optional<e2e::TaskTranscript> task =
            e2e::ReadTask(lines, at);
        ASSERT_TRUE(task);
        EXPECT_EQ(task->header, "Aufgabe");
        EXPECT_EQ(task->number, number);
        e2e::CheckTask(*task, {level.low, level.high, answer, std::nullopt});
        if (task->right) ++right_count;
      }
      // This also guards lines[at] below against an index past the end.
      ASSERT_EQ(at + 1, lines.size()) << "the score is the last line";
      // The expected score is tallied from the ten tasks as transcribed, so the program's total
      // must agree with them.
      EXPECT_EQ(lines[at], "Von 10 Aufgaben haben Sie " +
                               std::to_string(right_count) +
                               " richtig beantwortet.");
    }
  }
}

// Level 3 draws from -100 to 100, the widest range, which makes ten equal tasks by chance very
// unlikely. Equal output would mean that both runs started from the same seed.
TEST(NumbrillEndToEnd, RunsStartedOneAfterTheOtherPoseDifferentTasks) {
  const e2e::Outcome first = RunNumbrill("3\r\n");
  const e2e::Outcome second = RunNumbrill("3\r\n");
  ASSERT_EQ(first.exit_code, 0);
  ASSERT_EQ(second.exit_code, 0);
  EXPECT_NE(first.output, second.output);
}

}  // namespace
