/*
 * Runs short dialogues through RunDialogue over a source and a sink in memory, then checks exit
 * codes and the bytes the sink received. AskForALevel serves the normal, failing and refused runs:
 * the input decides whether its read succeeds, and the sink's kind whether the prompt leaves at
 * the flush or waits for the end.
 */
#include "consoleio/program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>

#include "consoleio/testing/memory_streams.h"
#include "consoleio/testing/report_text.h"

namespace consoleio {
namespace {

using testing::MemorySink;
using testing::MemorySource;

// entry_site stays null here, so an out-of-memory report has no starting statement to be
// positioned at.
const ReportSettings kSettings{"numbrill", false};

void AskForALevel(Console& console) {
  console.WriteText("Schwierigkeitsgrad: ");
  console.FlushOutput();
  std::int32_t level = console.ReadIntegerLine();
  console.WriteInteger(level);
  console.WriteLineEnd();
}

TEST(RunDialogueTest, NormalEndHandsOverEverythingWithExitCodeZero) {
  MemorySource source("2\r\n");
  MemorySink sink(SinkKind::kRegularFile);
  EXPECT_EQ(RunDialogue(source, sink, kSettings, AskForALevel), 0);
  EXPECT_EQ(sink.bytes(), "Schwierigkeitsgrad: 2\r\n");
}

TEST(RunDialogueTest, ErrorWritesTheReportAfterWhatCameBefore) {
  // A stream already has the prompt when the read fails; a regular file still has it buffered, and
  // the report must come behind it.
  for (SinkKind kind : {SinkKind::kStream, SinkKind::kRegularFile}) {
    MemorySource source("zwei\r\n");
    MemorySink sink(kind);
    EXPECT_EQ(RunDialogue(source, sink, kSettings, AskForALevel), 1);
    EXPECT_TRUE(testing::EndsInReport(
        sink.bytes(), "Schwierigkeitsgrad: ", testing::kInOutError, "numbrill",
        testing::kNoNumberMessage.windows_1252))
        << sink.bytes();
  }
}

TEST(RunDialogueTest, PositionIsTheSameForTheSameFailure) {
  std::string reports[2];
  for (std::string& report : reports) {
    MemorySource source("x\r\n");
    MemorySink sink;
    RunDialogue(source, sink, kSettings, AskForALevel);
    report = sink.bytes();
  }
  EXPECT_EQ(reports[0], reports[1]);
  const testing::ReportParts report = testing::SplitReport(reports[0]);
  EXPECT_TRUE(report.found) << reports[0];
  // Equal reports could both lack a position, so a zero one is ruled out as well.
  EXPECT_NE(report.position, "00000000");
}

TEST(RunDialogueTest, RefusedOutputEndsWithExitCodeOne) {
  struct Case {
    SinkKind kind;
    std::size_t accept;
    int error;
  };
  const Case kCases[] = {
      // Nothing can be written, not even the report.
      {SinkKind::kStream, 0, EPIPE},
      {SinkKind::kStream, 5, ENOSPC},  // the prompt is cut, the report lost
      // Refused only at the final hand-over.
      {SinkKind::kRegularFile, 10, ENOSPC},
  };
  for (const Case& c : kCases) {
    MemorySource source("2\r\n");
    MemorySink sink(c.kind, c.accept, c.error);
    EXPECT_EQ(RunDialogue(source, sink, kSettings, AskForALevel), 1);
    // The sink keeps just the first `accept` bytes: 5 leaves "Schwi", 10 leaves "Schwierigk", and
    // 0 leaves nothing.
    EXPECT_EQ(sink.bytes(),
              std::string("Schwierigkeitsgrad: 2\r\n").substr(0, c.accept));
  }
}

// An allocation that fails inside the dialogue ends the run with the
// EOutOfMemory report, after what was written before it.
TEST(RunDialogueTest, MemoryThatRunsOutEndsWithTheOutOfMemoryReport) {
  MemorySource source("2\r\n");
  MemorySink sink;
  // Dialogue keeps only a pointer to this lambda, so it is a named local that outlives the call.
  auto run_out = [](Console& console) {
    console.WriteText("Schwierigkeitsgrad: ");
    console.FlushOutput();
    throw std::bad_alloc();
  };
  EXPECT_EQ(RunDialogue(source, sink, kSettings, run_out), 1);
  EXPECT_TRUE(testing::EndsInReport(
      sink.bytes(), "Schwierigkeitsgrad: ", testing::kOutOfMemory, "numbrill",
      testing::kOutOfMemoryMessage.windows_1252))
      << sink.bytes();
}

}  // namespace
}  // namespace consoleio
