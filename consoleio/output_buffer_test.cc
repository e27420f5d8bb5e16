#include "consoleio/output_buffer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "consoleio/testing/memory_streams.h"

namespace consoleio {
namespace {

using testing::MemorySink;

TEST(OutputBufferTest, EveryFlushGoesOutAtATerminalOrAPipe) {
  for (SinkKind kind : {SinkKind::kTerminal, SinkKind::kStream}) {
    MemorySink sink(kind);
    OutputBuffer output(sink);
    output.Append("Laufzeit: ");
    EXPECT_EQ(sink.bytes(), "");  // appending alone hands nothing over
    output.Flush();
    EXPECT_EQ(sink.bytes(), "Laufzeit: ");
    output.Append("5");
    output.Append("\r\n");
    output.Flush();
    EXPECT_EQ(sink.writes(), (std::vector<std::size_t>{10, 3}));
  }
}

TEST(OutputBufferTest, RegularFileWaitsForAFullBufferOrTheHandOver) {
  MemorySink sink(SinkKind::kRegularFile);
  OutputBuffer output(sink, /*capacity=*/4);
  output.Append("ab");
  output.Flush();
  EXPECT_EQ(sink.bytes(), "");
  output.Append("cdefg");  // fills the buffer once
  EXPECT_EQ(sink.bytes(), "abcd");
  output.HandOver();
  EXPECT_EQ(sink.bytes(), "abcdefg");
}

TEST(OutputBufferTest, RefusedBytesAreLostAndTheFirstRefusalIsKept) {
  MemorySink sink(SinkKind::kStream, /*accept=*/3, ENOSPC);
  OutputBuffer output(sink);
  output.Append("12345");
  output.Flush();
  output.Append("6");
  output.Flush();
  EXPECT_EQ(sink.bytes(), "123");
  EXPECT_EQ(output.TakeError(), ENOSPC);
  EXPECT_EQ(output.TakeError(), 0);
  output.Append("7");
  output.HandOver();  // nothing of the lost bytes is written again
  EXPECT_EQ(sink.bytes(), "123");
}

TEST(OutputBufferTest, ReserveGivesRoomOnlyWhereThePieceFitsWhole) {
  MemorySink sink(SinkKind::kRegularFile);
  OutputBuffer output(sink, /*capacity=*/8);
  output.Append("abc");
  char* room = output.Reserve(5);  // exactly the rest of the buffer
  ASSERT_NE(room, nullptr);
  room[0] = 'd';
  room[1] = 'e';
  output.Commit(2);  // only what was written counts
  EXPECT_EQ(output.Reserve(4), nullptr);
  output.Append("fgh");  // fills the buffer exactly, and it waits
  EXPECT_EQ(sink.bytes(), "");
  output.Append("i");
  output.HandOver();
  EXPECT_EQ(sink.bytes(), "abcdefghi");
}

}  // namespace
}  // namespace consoleio
