// rendix run as a user or a script runs it: bytes on standard input, the
// dialogue and any failure report on standard output, and the exit status.
#include <string>
#include <string_view>

#include "consoleio/testing/report_text.h"
#include "gtest/gtest.h"
#include "rendix/testing/dialogue_text.h"
#include "tests/run_binary.h"

namespace {

using rendix::testing::FinalValuePrompt;
using rendix::testing::kHeader;
using rendix::testing::kSumPrompt;
using rendix::testing::kTermPrompt;
using rendix::testing::ResultLine;

// Passes no arguments unless `options` carries some, so these tests drive the dialogue by `input`
// alone.
e2e::Outcome RunRendix(const std::string& input,
                       const e2e::RunOptions& options = {}) {
  return e2e::RunBinary(RENDIX_PATH, input, options);
}

// `text` is `before`, then the report of `error_class` with `message`,
// naming `module`.
::testing::AssertionResult EndsInReport(
    const std::string& text, const std::string& before,
    std::string_view error_class, std::string_view message,
    std::string_view module = RENDIX_FILE_NAME) {
  // The helper takes the module before the message, the reverse of this function's order. Both are
  // string views, so a swap would compile and only show as failing tests.
  if (consoleio::testing::EndsInReport(text, before, error_class, module,
                                       message)) {
    return ::testing::AssertionSuccess();
  }
  // Carries the whole output, since a bare false from EXPECT_TRUE would not show which part
  // differs.
  return ::testing::AssertionFailure()
         << "not the dialogue and report: " << text;
}

using consoleio::testing::kInOutError;
using consoleio::testing::kOverflow;
// The Windows-1252 form of each message is picked because the output is compared as raw bytes.
const std::string_view kReadPastEnd =
    consoleio::testing::kReadPastEndMessage.windows_1252;
const std::string_view kInvalidNumber =
    consoleio::testing::kNoNumberMessage.windows_1252;
const std::string_view kFloatOverflow =
    consoleio::testing::kOverflowMessage.windows_1252;

// The sum 0 and the final value 900, which is below the sum of 1000, are refused, so both prompts
// appear twice. The rate follows from 1.5 to the power 1/5, about 1.0845, shown as 8.4.
TEST(RendixEndToEnd, WholeRun) {
  const std::string expected = kHeader + kSumPrompt + kSumPrompt + kTermPrompt +
                               FinalValuePrompt(5) + FinalValuePrompt(5) +
                               ResultLine("  8.4");
  // A program may buffer differently for a pipe and a file; the bytes must be the same in both.
  for (e2e::OutputKind output :
       {e2e::OutputKind::kPipe, e2e::OutputKind::kRegularFile}) {
    e2e::RunOptions options;
    options.output = output;
    const e2e::Outcome outcome =
        RunRendix("0\r\n1000\r\n5\r\n900\r\n1500\r\n\r\n", options);
    EXPECT_EQ(outcome.output, expected);
    EXPECT_EQ(outcome.exit_code, 0);
    EXPECT_EQ(outcome.signal, 0);
  }
}

// These inputs end their lines with LF alone, where WholeRun uses CR LF. Rates are padded on the
// left to five characters and grow beyond that when needed, as 1900.0 does.
TEST(RendixEndToEnd, Results) {
  struct Case {
    const char* input;
    std::string expected_after_header;
  };
  // 1500 to 1734.75 is exactly 15.65 percent and must show as 15.6. In the last case (9e15 - 1) *
  // 100 is 899999999999999900; doubles of that size lie 128 apart, and the nearest one is
  // 899999999999999872.
  const Case cases[] = {
      {"1000\n1\n1000.4\n\n",
       kSumPrompt + kTermPrompt + FinalValuePrompt(1) + ResultLine("  0.0")},
      {"1\n1\n20\n\n",
       kSumPrompt + kTermPrompt + FinalValuePrompt(1) + ResultLine("1900.0")},
      {"1500\n1\n1734.75\n\n",
       kSumPrompt + kTermPrompt + FinalValuePrompt(1) + ResultLine(" 15.6")},
      // The nearest 0.1 percent step lies below the exact 4.05007 percent.
      {"584492.24\n48\n3930177.78\n\n",
       kSumPrompt + kTermPrompt + FinalValuePrompt(48) + ResultLine("  4.0")},
      // Long terms and large bounds answer at once.
      {"1\n2147483647\n1000\n\n", kSumPrompt + kTermPrompt +
                                      FinalValuePrompt(2147483647) +
                                      ResultLine("  0.0")},
      {"5e-324\n2147483647\n1e-322\n\n", kSumPrompt + kTermPrompt +
                                             FinalValuePrompt(2147483647) +
                                             ResultLine("  0.0")},
      {"1\n200\n1000\n\n",
       kSumPrompt + kTermPrompt + FinalValuePrompt(200) + ResultLine("  3.5")},
      {"1\n1\n9e15\n\n", kSumPrompt + kTermPrompt + FinalValuePrompt(1) +
                             ResultLine("899999999999999872.0")},
  };
  for (const Case& c : cases) {
    e2e::RunOptions options;
    // Bounds the cases with a term of 2147483647: a search that stepped through every year would
    // run into this limit instead of holding up the tests.
    options.timeout_seconds = 10;
    const e2e::Outcome outcome = RunRendix(c.input, options);
    EXPECT_EQ(outcome.output, kHeader + c.expected_after_header) << c.input;
    EXPECT_EQ(outcome.exit_code, 0) << c.input;
  }
}

// Each input stops at a different prompt, and the prompts before the report show how far the
// dialogue came. A refused value such as -5, or a term of 0, brings its prompt again, while empty
// lines do not: two of them still leave one sum prompt.
TEST(RendixEndToEnd, EndOfInputInsideAnInputLoop) {
  struct Case {
    const char* input;
    std::string before_report;
  };
  const Case cases[] = {
      {"", kSumPrompt},
      {"\r\n\r\n", kSumPrompt},
      {"-5\r\n", kSumPrompt + kSumPrompt},
      {"1000\r\n", kSumPrompt + kTermPrompt},
      {"1000\r\n0\r\n", kSumPrompt + kTermPrompt + kTermPrompt},
      {"1000\r\n5\r\n", kSumPrompt + kTermPrompt + FinalValuePrompt(5)},
      {"1000\r\n5\r\n1000\r\n",
       kSumPrompt + kTermPrompt + FinalValuePrompt(5) + FinalValuePrompt(5)},
  };
  for (const Case& c : cases) {
    const e2e::Outcome outcome = RunRendix(c.input);
    EXPECT_TRUE(EndsInReport(outcome.output, kHeader + c.before_report,
                             kInOutError, kReadPastEnd))
        << c.input;
    EXPECT_EQ(outcome.exit_code, 1) << c.input;
  }
}

TEST(RendixEndToEnd, FailureReports) {
  struct Case {
    const char* input;
    std::string before_report;
    std::string_view error_class;
    std::string_view message;
  };
  // The text decides the error class: what does not parse as the wanted number, such as 2.5 for
  // the term, is an input error, while 1e400 parses but exceeds the range of a double and is an
  // overflow.
  const Case cases[] = {
      {"1000\r\n2.5\r\n", kSumPrompt + kTermPrompt, kInOutError,
       kInvalidNumber},
      {"tausend\r\n", kSumPrompt, kInOutError, kInvalidNumber},
      {"1e400\r\n", kSumPrompt, kOverflow, kFloatOverflow},
      {"1000\r\n5\r\n1e400\r\n", kSumPrompt + kTermPrompt + FinalValuePrompt(5),
       kOverflow, kFloatOverflow},
      // The bound of the search does not fit in 64 bits.
      {"1\r\n1\r\n1e300\r\n", kSumPrompt + kTermPrompt + FinalValuePrompt(1),
       kOverflow, kFloatOverflow},
  };
  for (const Case& c : cases) {
    const e2e::Outcome outcome = RunRendix(c.input);
    EXPECT_TRUE(EndsInReport(outcome.output, kHeader + c.before_report,
                             c.error_class, c.message))
        << c.input;
    EXPECT_EQ(outcome.exit_code, 1) << c.input;
    // The report must come with an ordinary exit; a program killed by a signal would fail here.
    EXPECT_EQ(outcome.signal, 0) << c.input;
  }
}

TEST(RendixEndToEnd, TheReportNamesTheProgramAsStarted) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows names the program by its module's file name";
#endif
  e2e::RunOptions options;
  // Changes only argv[0]; the file that runs is still RENDIX_PATH. The report must therefore take
  // its module name from argv[0], not from the path of the executable.
  options.argv0 = "zinsrechner";
  // 1e300 is a valid double, so all three prompts appear before the search overflows and the
  // report is written.
  const e2e::Outcome outcome = RunRendix("1\r\n1\r\n1e300\r\n", options);
  EXPECT_TRUE(EndsInReport(
      outcome.output, kHeader + kSumPrompt + kTermPrompt + FinalValuePrompt(1),
      kOverflow, kFloatOverflow, "zinsrechner"));
}

}  // namespace
