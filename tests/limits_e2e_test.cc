// Both programs under the limits a shell or another program can set: a
// file-size limit, an address-space limit, and a standard input left
// non-blocking. None of them may end a program by a signal: a refused write
// or read ends it with exit code 1, and memory that runs out with the
// EOutOfMemory report wherever one can still be written. POSIX only.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "consoleio/testing/report_text.h"
#include "tests/run_binary.h"

namespace {

using e2e::Outcome;
using e2e::OutputKind;
using e2e::RunBinary;
using e2e::RunOptions;

struct Program {
  const char* path;
  const char* file_name;
  // A command line, read before the console has its streams.
  std::vector<std::string> arguments;
};

const Program kPrograms[] = {
    {NUMBRILL_PATH, NUMBRILL_FILE_NAME, {}},
    {RENDIX_PATH, RENDIX_FILE_NAME, {}},
    {NUMBRILL_PATH, NUMBRILL_FILE_NAME, {"--stufe=3", "--startwert=7", "-wz"}},
    {RENDIX_PATH, RENDIX_FILE_NAME, {"1000", "5", "1500"}},
    {RENDIX_PATH, RENDIX_FILE_NAME, {"--tabelle"}},
    // Runs that write no dialogue, and a usage error, which goes to
    // standard error.
    {RENDIX_PATH, RENDIX_FILE_NAME, {"--help"}},
    {NUMBRILL_PATH, NUMBRILL_FILE_NAME, {"-s", "4"}},
};

// The program's command line, for the failure messages.
std::string CommandOf(const Program& program) {
  std::string command = program.path;
  for (const std::string& argument : program.arguments) {
    command += ' ';
    command += argument;
  }
  return command;
}

std::string NumbrillRun() {
  std::string input = "1\r\n";
  for (int i = 0; i < 10; ++i) input += "0\r\n";
  return input + "\r\n";
}

// A file-size limit of 0 refuses the first write; at one block, numbrill's
// whole run (longer than a block) is cut there and its next write refused,
// while rendix's fits. The limit ends no run by SIGXFSZ.
TEST(FileSizeLimitTest, RefusedWritesEndTheRunWithExitCodeOne) {
  constexpr long kBlock = 512;
  struct Case {
    const char* path;
    std::string input;
    long limit;
    int exit_code;
    std::size_t written;
  };
  const std::string rendix_run = "1000\r\n5\r\n1500\r\n\r\n";
  const Case kCases[] = {
      {NUMBRILL_PATH, NumbrillRun(), 0, 1, 0},
      {NUMBRILL_PATH, NumbrillRun(), kBlock, 1, kBlock},
      {RENDIX_PATH, rendix_run, 0, 1, 0},
      {RENDIX_PATH, rendix_run, kBlock, 0,
       RunBinary(RENDIX_PATH, rendix_run).output.size()},
  };
  for (const Case& c : kCases) {
    RunOptions options;
    options.output = OutputKind::kRegularFile;
    options.file_size_limit = c.limit;
    const Outcome outcome = RunBinary(c.path, c.input, options);
    EXPECT_EQ(outcome.signal, 0) << c.path << " limit " << c.limit;
    EXPECT_EQ(outcome.exit_code, c.exit_code) << c.path << " limit " << c.limit;
    EXPECT_EQ(outcome.output.size(), c.written)
        << c.path << " limit " << c.limit;
  }
}

// From a limit too small to load the program up to one under which it runs
// as without a limit: every run ends with an exit code, and a program that
// was loaded writes the EOutOfMemory report or the unlimited run's output;
// it never ends with nothing written.
TEST(AddressSpaceLimitTest, MemoryThatRunsOutNeverAborts) {
#if defined(E2E_NO_ADDRESS_LIMIT)
  GTEST_SKIP() << "the sanitizers or the emulator need the address space";
#endif
  constexpr long kStep = 16 << 10;
  for (const Program& program : kPrograms) {
    RunOptions free_options;
    free_options.arguments = program.arguments;
    const Outcome free_run = RunBinary(program.path, "", free_options);
    int reports = 0;
    bool reached_free_run = false;
    bool image_mapped = false;
    for (long limit = 1L << 20; limit < (64L << 20) && !reached_free_run;
         limit += kStep) {
      RunOptions options = free_options;
      options.address_space_limit = limit;
      const Outcome outcome = RunBinary(program.path, "", options);
      // Below the size of the image itself the kernel gives up during exec,
      // past the point where it could still return an error, and kills the
      // process: no code of ours has run. From the first limit that lets
      // anything run on, a signal is a fault.
      if (!image_mapped && outcome.signal == SIGSEGV &&
          outcome.output.empty()) {
        continue;
      }
      image_mapped = true;
      ASSERT_EQ(outcome.signal, 0) << CommandOf(program) << " at " << limit;
      // 127: the loader could not map the program's libraries.
      if (outcome.exit_code == 127 && outcome.output.empty()) continue;
      reached_free_run = outcome.exit_code == free_run.exit_code &&
                         outcome.output == free_run.output;
      if (reached_free_run) break;
      ASSERT_EQ(outcome.exit_code, 1) << CommandOf(program) << " at " << limit;
      EXPECT_FALSE(outcome.output.empty())
          << CommandOf(program) << " at " << limit << " wrote nothing";
      EXPECT_TRUE(consoleio::testing::EndsInReport(
          outcome.output, "", consoleio::testing::kOutOfMemory,
          program.file_name,
          consoleio::testing::kOutOfMemoryMessage.windows_1252))
          << outcome.output;
      ++reports;
    }
    EXPECT_TRUE(reached_free_run) << CommandOf(program);
    EXPECT_GT(reports, 0) << CommandOf(program) << " never reported";
  }
}

// Input that arrives only after the program has started reading: the read
// waits for it instead of failing with EAGAIN.
TEST(NonBlockingInputTest, ReadsWaitForTheInput) {
  RunOptions options;
  options.nonblocking_input = true;
  options.input_delay_seconds = 0.3;
  const Outcome waited =
      RunBinary(kPrograms[1].path, "1000\r\n5\r\n1500\r\n\r\n", options);
  EXPECT_EQ(waited.exit_code, 0) << waited.output;
  EXPECT_NE(waited.output.find("Interner Zins der Investition:   8.4 Prozent"),
            std::string::npos)
      << waited.output;
}

// Output that a slow reader leaves in a full, non-blocking pipe: a write
// that finds no room waits for it and is made again, so every row arrives
// once and in order. The input fits in its pipe at once, so that the test
// never waits on the program while the program waits on the test.
TEST(NonBlockingOutputTest, WritesWaitForASlowReader) {
  std::string table;
  std::string expected;
  for (int row = 0; row < 9000; ++row) {
    table += "1;1;2\n";             // 54,000 bytes in
    expected += "1;1;2;100,0\r\n";  // 117,000 out, more than a pipe holds
  }
  RunOptions options;
  options.arguments = {"-t"};
  options.nonblocking_output = true;
  options.output_delay_seconds = 0.3;
  const Outcome outcome = RunBinary(kPrograms[1].path, table, options);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_TRUE(outcome.output == expected)
      << outcome.output.size() << " bytes of " << expected.size();
}

}  // namespace
