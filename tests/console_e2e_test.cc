// The console layer of a built program under the system's refusals: input
// that cannot be read, output that cannot be written, very long lines, and
// the failure report's name and position. numbrill serves as the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "consoleio/testing/report_text.h"
#include "tests/run_binary.h"

namespace {

using consoleio::testing::kInOutError;
using consoleio::testing::SplitReport;
using e2e::InputKind;
using e2e::OutputKind;
using e2e::RunBinary;
using e2e::RunOptions;

const std::string kProgram = NUMBRILL_PATH;
const std::string kLevelPrompt = "Schwierigkeitsgrad: ";

TEST(ConsoleFaultTest, UnreadableInputEndsWithTheSystemsErrorNumber) {
  struct Case {
    InputKind input;
    int number;  // the system's, which has no message of its own
  };
  const Case kCases[] = {
#if defined(_WIN32)              // the system's own numbers there
    {InputKind::kClosed, 6},     // ERROR_INVALID_HANDLE
    {InputKind::kDirectory, 1},  // ERROR_INVALID_FUNCTION
#else
    {InputKind::kClosed, 9},      // EBADF
    {InputKind::kDirectory, 21},  // EISDIR
#endif
  };
  for (const Case& c : kCases) {
    RunOptions options;
    options.input = c.input;
    e2e::Outcome outcome = RunBinary(kProgram, "", options);
    EXPECT_EQ(outcome.exit_code, 1);
    consoleio::testing::ReportParts report = SplitReport(outcome.output);
    EXPECT_EQ(report.error_class, kInOutError);
    EXPECT_EQ(report.module, NUMBRILL_FILE_NAME);
    EXPECT_EQ(report.message_line,
              consoleio::testing::MessageLine(
                  consoleio::testing::NumberedMessage(c.number)));
    // The menu and the prompt came out before the report.
    EXPECT_TRUE(report.dialogue.ends_with(kLevelPrompt)) << outcome.output;
  }
}

TEST(ConsoleFaultTest, RefusedOutputEndsWithExitCodeOneNeverBySignal) {
  for (OutputKind output : {OutputKind::kFullDevice, OutputKind::kGoneReader}) {
#if defined(_WIN32)  // Windows has no device that refuses every write
    if (output == OutputKind::kFullDevice) continue;
#endif
    RunOptions options;
    options.output = output;
    options.timeout_seconds = 10;
    e2e::Outcome outcome = RunBinary(kProgram, "1\r\n", options);
    EXPECT_FALSE(outcome.timed_out);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.exit_code, 1);
  }
}

TEST(ConsoleFaultTest, FileReceivesTheSameBytesAsAPipe) {
  for (const char* input : {"zwei\r\n", "1\r\n", "4\r\n0\r\n"}) {
    e2e::Outcome piped = RunBinary(kProgram, input);
    RunOptions options;
    options.output = OutputKind::kRegularFile;
    e2e::Outcome filed = RunBinary(kProgram, input, options);
    // The tasks are drawn anew each run, so compare up to the first task.
    std::string piped_head =
        piped.output.substr(0, piped.output.find("Aufgabe"));
    std::string filed_head =
        filed.output.substr(0, filed.output.find("Aufgabe"));
    EXPECT_EQ(piped_head, filed_head);
    EXPECT_EQ(piped.exit_code, filed.exit_code);
  }
}

TEST(ConsoleFaultTest, LongLinesCostNoMemory) {
  e2e::Outcome small = RunBinary(kProgram, "0\r\n1\r\n");
  for (char filler : {'0', ' '}) {
    RunOptions options;
    options.filler_count = 200U << 20;
    options.filler = filler;
    e2e::Outcome big = RunBinary(kProgram, "\r\n1\r\n", options);
    EXPECT_EQ(big.exit_code, 0);
    EXPECT_LT(big.max_rss_kib, small.max_rss_kib + 16L * 1024)
        << "filler '" << filler << "'";
    EXPECT_NE(big.output.find("Von 10 Aufgaben haben Sie "), std::string::npos);
  }
}

TEST(FailureReportTest, NamesTheProgramByTheLastComponentItWasStartedUnder) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows names the program by its module's file name";
#endif
  RunOptions options;
  options.argv0 = "/irgendwo/im/pfad/foo";
  e2e::Outcome outcome = RunBinary(kProgram, "zwei\r\n", options);
  consoleio::testing::ReportParts report = SplitReport(outcome.output);
  EXPECT_EQ(report.error_class, kInOutError);
  EXPECT_EQ(report.module, "foo");
}

#if defined(_WIN32)
// argv[0] need not carry the extension there (cmd passes what was typed), so
// the name is the module's file name: a copy named foo.exe is "foo.exe".
TEST(FailureReportTest, NamesTheProgramByItsFileNameWithItsExtension) {
  std::filesystem::path copy =
      std::filesystem::temp_directory_path() / "foo.exe";
  std::filesystem::copy_file(kProgram, copy,
                             std::filesystem::copy_options::overwrite_existing);
  RunOptions options;
  options.argv0 = "foo";
  e2e::Outcome outcome = RunBinary(copy.string(), "zwei\r\n", options);
  std::filesystem::remove(copy);
  consoleio::testing::ReportParts report = SplitReport(outcome.output);
  EXPECT_EQ(report.error_class, kInOutError);
  EXPECT_EQ(report.module, "foo.exe");
}
#endif

TEST(FailureReportTest, PositionIdentifiesTheFailingStatementOnEveryRun) {
  const std::string at_level =
      SplitReport(RunBinary(kProgram, "zwei\r\n").output).position;
  const std::string at_answer =
      SplitReport(RunBinary(kProgram, "1\r\nzwei\r\n").output).position;
  ASSERT_FALSE(at_level.empty());
  ASSERT_FALSE(at_answer.empty());
  EXPECT_NE(at_level, at_answer);
  for (int run = 0; run < 3; ++run) {
    EXPECT_EQ(SplitReport(RunBinary(kProgram, "zwei\r\n").output).position,
              at_level);
  }
}

}  // namespace
