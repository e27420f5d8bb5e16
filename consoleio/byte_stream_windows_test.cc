// The Windows standard streams over pipes and files: the bytes as they stand
// (no text-mode translation), the kind of sink, the end of input and the
// error numbers. A console cannot be had in a test; see README.md.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "consoleio/byte_stream.h"

namespace consoleio {
namespace {

// Puts a pipe, a temporary file or a null handle in place of a standard handle, opens the stream
// under test on it, and compares what arrives at the other end. The streams fetch their handle
// once, when they are opened, so the replacement has to be in place before that call and may be
// undone right after it. The shared sample holds what a text mode would alter: CR LF, a lone LF, a
// lone CR, a byte above 0x7F and 0x1A. Its length is given as 9, and the octal escape ends after
// three digits, so the last 3 is a byte of its own.
const std::string kBytes("1\r\n2\n\r\xFC\0323", 9);

// Puts `handle` in place of a standard handle for the life of the object.
class StandardHandle {
 public:
  StandardHandle(DWORD which, HANDLE handle)
      : which_(which), saved_(GetStdHandle(which)) {
    SetStdHandle(which_, handle);
  }
  ~StandardHandle() { SetStdHandle(which_, saved_); }

 private:
  DWORD which_;
  HANDLE saved_;
};

struct Pipe {
  Pipe() { EXPECT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0)); }
  ~Pipe() {
    if (read_end != nullptr) CloseHandle(read_end);
    if (write_end != nullptr) CloseHandle(write_end);
  }
  // Sets the end to null so that the destructor does not close it a second time.
  void Close(HANDLE& end) {
    CloseHandle(end);
    end = nullptr;
  }
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
};

std::string ReadAll(HANDLE handle) {
  std::string bytes;
  char buffer[256];
  DWORD got = 0;
  // The end shows in two ways: on a file ReadFile succeeds with 0 bytes, on a pipe without a
  // writer it fails.
  while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    bytes.append(buffer, got);
  }
  return bytes;
}

TEST(WindowsByteSinkTest, PipeIsAStreamAndGetsTheBytesAsTheyStand) {
  Pipe pipe;
  std::unique_ptr<ByteSink> sink;
  {
    StandardHandle output(STD_OUTPUT_HANDLE, pipe.write_end);
    // The sink outlives the replacement and still writes to the pipe, since it keeps the handle it
    // got here.
    sink = OpenStandardOutput();
  }
  EXPECT_EQ(sink->Kind(), SinkKind::kStream);
  Transfer transfer = sink->Write(kBytes.data(), kBytes.size());
  EXPECT_EQ(transfer.bytes, kBytes.size());
  EXPECT_EQ(transfer.error, 0);
  // With a write end still open, ReadAll would wait forever for more bytes.
  pipe.Close(pipe.write_end);
  EXPECT_EQ(ReadAll(pipe.read_end), kBytes);
}

TEST(WindowsByteSinkTest, DiskFileIsARegularFileAndKeepsCrLf) {
  wchar_t directory[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  ASSERT_NE(GetTempPathW(MAX_PATH + 1, directory), 0u);
  ASSERT_NE(GetTempFileNameW(directory, L"bsw", 0, name), 0u);
  // GetTempFileNameW has already created the file, hence CREATE_ALWAYS, which opens it emptied.
  HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    StandardHandle output(STD_OUTPUT_HANDLE, file);
    std::unique_ptr<ByteSink> sink = OpenStandardOutput();
    EXPECT_EQ(sink->Kind(), SinkKind::kRegularFile);
    EXPECT_EQ(sink->Write(kBytes.data(), kBytes.size()).error, 0);
  }
  // The sink wrote through this same handle and left its position at the end.
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  EXPECT_EQ(ReadAll(file), kBytes);
  CloseHandle(file);
  DeleteFileW(name);
}

TEST(WindowsByteSinkTest, PipeWhoseReaderIsGoneRefusesWithThirtyTwo) {
  Pipe pipe;
  pipe.Close(pipe.read_end);
  StandardHandle output(STD_OUTPUT_HANDLE, pipe.write_end);
  Transfer transfer = OpenStandardOutput()->Write("x", 1);
  EXPECT_EQ(transfer.bytes, 0u);
  EXPECT_EQ(transfer.error, 32);  // as EPIPE on POSIX
}

TEST(WindowsByteSinkTest, NoStandardOutputRefusesWithTheSystemsNumber) {
  StandardHandle output(STD_OUTPUT_HANDLE, nullptr);
  std::unique_ptr<ByteSink> sink = OpenStandardOutput();
  // A null handle has neither a console mode nor the disk file type, so it falls through to
  // kStream.
  EXPECT_EQ(sink->Kind(), SinkKind::kStream);
  EXPECT_EQ(sink->Write("x", 1).error, static_cast<int>(ERROR_INVALID_HANDLE));
}

TEST(WindowsByteSourceTest, ReadsTheBytesAsTheyStandThenTheEnd) {
  Pipe pipe;
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(pipe.write_end, kBytes.data(),
                        static_cast<DWORD>(kBytes.size()), &written, nullptr));
  pipe.Close(pipe.write_end);  // the writer goes away
  StandardHandle input(STD_INPUT_HANDLE, pipe.read_end);
  std::unique_ptr<ByteSource> source = OpenStandardInput();
  std::string bytes;
  // Smaller than the sample, so that its 9 bytes take several reads.
  char buffer[4];
  for (;;) {
    Transfer transfer = source->Read(buffer, sizeof buffer);
    ASSERT_EQ(transfer.error, 0);
    if (transfer.bytes == 0) break;
    bytes.append(buffer, transfer.bytes);
  }
  EXPECT_EQ(bytes, kBytes);
  EXPECT_EQ(source->Read(buffer, sizeof buffer).bytes, 0u);  // and it stays so
}

TEST(WindowsByteSourceTest, NoStandardInputRefusesWithTheSystemsNumber) {
  StandardHandle input(STD_INPUT_HANDLE, nullptr);
  char buffer[4];
  Transfer transfer = OpenStandardInput()->Read(buffer, sizeof buffer);
  EXPECT_EQ(transfer.bytes, 0u);
  EXPECT_EQ(transfer.error, static_cast<int>(ERROR_INVALID_HANDLE));
}

}  // namespace
}  // namespace consoleio
