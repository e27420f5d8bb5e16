#include "rendix/calculator_dialogue.h"

#include <string>
#include <string_view>

#include "consoleio/program.h"
#include "consoleio/testing/memory_streams.h"
#include "consoleio/testing/report_text.h"
#include "gtest/gtest.h"
#include "rendix/testing/dialogue_text.h"

namespace rendix {
namespace {

using consoleio::testing::kNoNumberMessage;
using consoleio::testing::kOverflowMessage;
using consoleio::testing::kReadPastEndMessage;
using consoleio::testing::MemorySink;
using consoleio::testing::MemorySource;
using consoleio::testing::MessageLine;
using consoleio::testing::ReportParts;
using consoleio::testing::SplitReport;

using testing::FinalValuePrompt;
using testing::kAmountWanted;
using testing::kHeader;
using testing::kSumPrompt;
using testing::kTermPrompt;
using testing::kTermWanted;
using testing::ResultLine;

// The run's output and exit code.
struct Outcome {
  std::string output;
  int exit_code;
};

Outcome RunCalculator(const std::string& input) {
  MemorySource source(input);
  MemorySink sink;
  int exit_code = consoleio::RunDialogue(source, sink, {"rendix", false},
                                         CalculatorDialogue);
  return {sink.bytes(), exit_code};
}

TEST(CalculatorDialogueTest, WholeRun) {
  // What the program writes; at a console each typed number would stand
  // after its prompt.
  const std::string expected = kHeader + std::string(kSumPrompt) +
                               std::string(kSumPrompt) +
                               std::string(kTermPrompt) + FinalValuePrompt(5) +
                               FinalValuePrompt(5) + ResultLine("  8.4");
  for (std::string_view line_end : {"\r\n", "\n", "\r"}) {
    std::string input;
    for (std::string_view typed : {"0", "1000", "5", "900", "1500", ""}) {
      input += std::string(typed) + std::string(line_end);
    }
    MemorySource source(input);
    MemorySink sink;
    EXPECT_EQ(consoleio::RunDialogue(source, sink, {"rendix", false},
                                     CalculatorDialogue),
              0);
    EXPECT_EQ(sink.bytes(), expected);
    // The last Enter is taken by the wait.
    EXPECT_EQ(source.consumed(), input.size());
  }
}

TEST(CalculatorDialogueTest, ValuesOutsideTheirConditionsAreAskedAgain) {
  struct Case {
    const char* input;
    std::string expected_after_header;
  };
  const std::string sum(kSumPrompt);
  const std::string term(kTermPrompt);
  const Case cases[] = {
      // A negative sum like 0; a term of 0 or -3; an empty line brings no
      // prompt.
      {"-500\r\n\r\n  \t\r\n1000\r\n0\r\n-3\r\n5\r\n1500\r\n\r\n",
       sum + sum + term + term + term + FinalValuePrompt(5) +
           ResultLine("  8.4")},
      // Only the first number of a line counts; the term is still asked.
      {"1000 5\r\n10\r\n2000\r\n\r\n",
       sum + term + FinalValuePrompt(10) + ResultLine("  7.2")},
      // The plural for a term of 1; a final value equal to the sum is asked
      // again, with the accepted term; the final value not above the sum
      // never brings back the sum's prompt.
      {"1000\r\n1\r\n1000\r\n999\r\n1000.4\r\n\r\n",
       sum + term + FinalValuePrompt(1) + FinalValuePrompt(1) +
           FinalValuePrompt(1) + ResultLine("  0.0")},
      // A rate of 1000 percent or more is wider than the field.
      {"1\r\n1\r\n20\r\n\r\n",
       sum + term + FinalValuePrompt(1) + ResultLine("1900.0")},
      // The end of input at the final wait ends the run normally.
      {"250\r\n4\r\n500",
       sum + term + FinalValuePrompt(4) + ResultLine(" 18.9")},
      // Hexadecimal terms and reals with exponents are numbers too.
      {"1e3\r\n$A\r\n2E+3\r\n\r\n",
       sum + term + FinalValuePrompt(10) + ResultLine("  7.2")},
  };
  for (const Case& c : cases) {
    Outcome run = RunCalculator(c.input);
    EXPECT_EQ(run.exit_code, 0) << c.input;
    EXPECT_EQ(run.output, kHeader + c.expected_after_header) << c.input;
  }
}

TEST(CalculatorDialogueTest, FailuresEndTheRunWithTheReport) {
  const std::string_view in_out = consoleio::testing::kInOutError;
  const std::string_view overflow = consoleio::testing::kOverflow;
  const std::string_view past_end = kReadPastEndMessage.windows_1252;
  const std::string_view not_a_number = kNoNumberMessage.windows_1252;
  const std::string_view too_large = kOverflowMessage.windows_1252;
  const std::string sum(kSumPrompt);
  const std::string term(kTermPrompt);
  struct Case {
    const char* input;
    std::string written_before;
    std::string_view error_class;
    std::string_view message;
  };
  const Case cases[] = {
      // The input ends inside each of the three loops.
      {"", sum, in_out, past_end},
      {"0\r\n", sum + sum, in_out, past_end},
      {"1000\r\n", sum + term, in_out, past_end},
      {"1000\r\n-1\r\n", sum + term + term, in_out, past_end},
      {"1000\r\n5\r\n", sum + term + FinalValuePrompt(5), in_out, past_end},
      {"1000\r\n5\r\n900\r\n\r\n",
       sum + term + FinalValuePrompt(5) + FinalValuePrompt(5), in_out,
       past_end},
      {"1000\r\n5\r\n\x1A"
       "1500\r\n",
       sum + term + FinalValuePrompt(5), in_out, past_end},
      // Tokens that are no numbers.
      {"1000\r\n2.5\r\n", sum + term, in_out, not_a_number},
      {"1000,50\r\n", sum, in_out, not_a_number},
      {"1000\r\nzwei\r\n", sum + term, in_out, not_a_number},
      // A real beyond the double range, typed.
      {"1e400\r\n", sum, overflow, too_large},
      {"1000\r\n5\r\n1e400\r\n", sum + term + FinalValuePrompt(5), overflow,
       too_large},
      // A final value so far above the sum that the bound has no 64 bits.
      {"1\r\n1\r\n1e300\r\n", sum + term + FinalValuePrompt(1), overflow,
       too_large},
      {"1e-300\r\n30\r\n1e-284\r\n", sum + term + FinalValuePrompt(30),
       overflow, too_large},
  };
  for (const Case& c : cases) {
    Outcome run = RunCalculator(c.input);
    const ReportParts report = SplitReport(run.output);
    EXPECT_EQ(run.exit_code, 1) << c.input;
    EXPECT_TRUE(report.found) << run.output;
    EXPECT_EQ(report.dialogue, kHeader + c.written_before) << c.input;
    EXPECT_EQ(report.error_class, c.error_class) << c.input;
    EXPECT_EQ(report.module, "rendix") << c.input;
    EXPECT_EQ(report.message_line, MessageLine(c.message)) << c.input;
  }
}

Outcome RunPatient(const std::string& input) {
  MemorySource source(input);
  MemorySink sink;
  int exit_code = consoleio::RunDialogue(
      source, sink, {"rendix", false}, [](consoleio::Console& console) {
        RunCalculatorDialogue(console, DialogueSettings{.patient = true});
      });
  return {sink.bytes(), exit_code};
}

// A patient run asks again after a token that is no number, at each of the
// three prompts, and says what the prompt takes; the rest of the line goes.
TEST(CalculatorDialogueTest, APatientRunAsksAgainForANumber) {
  const std::string sum(kSumPrompt);
  const std::string term(kTermPrompt);
  const struct {
    const char* input;
    std::string expected_after_header;
  } cases[] = {
      {"1000,50\r\n1000.50\r\n5\r\n1500\r\n\r\n",
       sum + kAmountWanted + sum + term + FinalValuePrompt(5) +
           ResultLine("  8.4")},
      {"1000\r\n2.5\r\nfuenf Jahre\r\n5\r\n1500\r\n\r\n",
       sum + term + kTermWanted + term + kTermWanted + term +
           FinalValuePrompt(5) + ResultLine("  8.4")},
      {"1000\r\n5\r\n1.500,00\r\n\r\n1500\r\n\r\n",
       sum + term + FinalValuePrompt(5) + kAmountWanted + FinalValuePrompt(5) +
           ResultLine("  8.4")},
      // A value outside its condition is asked again without the line.
      {"0\r\nx\r\n1000\r\n5\r\n1500\r\n\r\n", sum + sum + kAmountWanted + sum +
                                                  term + FinalValuePrompt(5) +
                                                  ResultLine("  8.4")},
  };
  for (const auto& c : cases) {
    const Outcome run = RunPatient(c.input);
    EXPECT_EQ(run.output, kHeader + c.expected_after_header) << c.input;
    EXPECT_EQ(run.exit_code, 0) << c.input;
  }
}

// The end of input and a real beyond the double range end a patient run as
// they end any other.
TEST(CalculatorDialogueTest, APatientRunStillEndsAtTheEndAndAtOverflow) {
  const std::string sum(kSumPrompt);
  const struct {
    const char* input;
    std::string written_before;
    std::string_view error_class;
    std::string_view message;
  } cases[] = {
      {"x\r\n", sum + kAmountWanted + sum, consoleio::testing::kInOutError,
       kReadPastEndMessage.windows_1252},
      {"x\r\n1e400\r\n", sum + kAmountWanted + sum,
       consoleio::testing::kOverflow, kOverflowMessage.windows_1252},
  };
  for (const auto& c : cases) {
    const Outcome run = RunPatient(c.input);
    const ReportParts report = SplitReport(run.output);
    EXPECT_TRUE(report.found) << run.output;
    EXPECT_EQ(report.dialogue, kHeader + c.written_before) << c.input;
    EXPECT_EQ(report.error_class, c.error_class) << c.input;
    EXPECT_EQ(report.message_line, MessageLine(c.message)) << c.input;
    EXPECT_EQ(run.exit_code, 1) << c.input;
  }
}

TEST(CalculatorDialogueTest, EachFailingStatementHasItsOwnPosition) {
  // One read gives one position, whatever fails in it; the reads of the sum,
  // the term and the final value and the bound's overflow give four.
  auto position = [](const std::string& input) {
    return SplitReport(RunCalculator(input).output).position;
  };
  EXPECT_EQ(position("x\r\n"), position("1e400\r\n"));
  EXPECT_EQ(position("x\r\n"), position("0\r\n"));
  const char* inputs[] = {"1e400\r\n", "1\r\nx\r\n", "1\r\n1\r\n1e400\r\n",
                          "1\r\n1\r\n1e300\r\n"};
  std::string positions[std::size(inputs)];
  for (std::size_t i = 0; i < std::size(inputs); ++i) {
    positions[i] = position(inputs[i]);
    EXPECT_EQ(position(inputs[i]), positions[i]);
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_NE(positions[i], positions[j])
          << inputs[i] << " and " << inputs[j];
    }
  }
}

}  // namespace
}  // namespace rendix
