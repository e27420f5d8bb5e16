// The standard streams on Windows: the process's standard handles, read and
// written with ReadFile and WriteFile, never through the C runtime, so that
// no text-mode translation touches a byte (a CR LF stays CR LF, a 0x1A is a
// byte like any other until the console layer sees it).
//
// A console is the one exception to "the bytes as they stand": there the
// Windows-1252 bytes are written as UTF-16 with WriteConsoleW, so that the
// report's "Ungültige" is readable whatever the console's output code page.
// A file or a pipe receives the Windows-1252 bytes exactly as on Linux.
//
// Error numbers are the system's own (GetLastError: ERROR_INVALID_HANDLE 6
// without a standard handle, ERROR_DISK_FULL 112, ...), with one exception:
// a pipe whose reader has gone away is reported as 32, the number the POSIX
// build reports for EPIPE, which is also EPIPE in MinGW's
// errno.h. Windows says ERROR_NO_DATA (232) for such a pipe, and so does Wine
// for a Windows pipe; Wine says ERROR_PIPE_NOT_CONNECTED (233) for a Linux
// pipe; ERROR_BROKEN_PIPE (109) is taken as the same. (Win32's own error 32
// is ERROR_SHARING_VIOLATION, which WriteFile on an open handle never gives.)
#include <windows.h>

#include <algorithm>
#include <new>

#include "consoleio/byte_stream.h"
#include "consoleio/raw_buffer.h"
#include "consoleio/windows_1252.h"

namespace consoleio {

namespace {

constexpr int kBrokenPipeError = 32;

// ReadFile and WriteFile take a DWORD count; a console write is kept short.
constexpr std::size_t kMaxTransfer = 1 << 30;
constexpr std::size_t kMaxConsoleUnits = 8192;

bool PipeReaderGone(DWORD code) {
  return code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE ||
         code == ERROR_PIPE_NOT_CONNECTED;
}

int WriteErrorNumber(DWORD code) {
  if (PipeReaderGone(code)) return kBrokenPipeError;
  return code != 0 ? static_cast<int>(code)
                   : static_cast<int>(ERROR_WRITE_FAULT);
}

class HandleSource : public ByteSource, public RawAllocated {
 public:
  HandleSource() : handle_(GetStdHandle(STD_INPUT_HANDLE)) {}

  Transfer Read(char* buffer, std::size_t capacity) override {
    DWORD got = 0;
    if (ReadFile(handle_, buffer,
                 static_cast<DWORD>(std::min(capacity, kMaxTransfer)), &got,
                 nullptr)) {
      return Transfer{got, 0};  // 0 bytes: the end of the stream
    }
    DWORD code = GetLastError();
    // The writer of a pipe has gone away: the end of input, no error.
    if (code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED) {
      return Transfer{0, 0};
    }
    return Transfer{0, code != 0 ? static_cast<int>(code)
                                 : static_cast<int>(ERROR_READ_FAULT)};
  }

 private:
  HANDLE handle_;  // null or INVALID_HANDLE_VALUE without a standard input:
                   // ReadFile then fails with ERROR_INVALID_HANDLE
};

SinkKind Classify(HANDLE handle) {
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return SinkKind::kTerminal;
  // FILE_TYPE_CHAR without a console mode is a device such as NUL or a
  // serial port; a pipe is FILE_TYPE_PIPE: both are streams.
  return GetFileType(handle) == FILE_TYPE_DISK ? SinkKind::kRegularFile
                                               : SinkKind::kStream;
}

class HandleSink : public ByteSink, public RawAllocated {
 public:
  // `which` is STD_OUTPUT_HANDLE or STD_ERROR_HANDLE.
  explicit HandleSink(DWORD which)
      : handle_(GetStdHandle(which)), kind_(Classify(handle_)) {}

  Transfer Write(const char* data, std::size_t size) override {
    return kind_ == SinkKind::kTerminal ? WriteConsole(data, size)
                                        : WriteBytes(data, size);
  }

  SinkKind Kind() const override { return kind_; }

 private:
  Transfer WriteBytes(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      DWORD written = 0;
      DWORD chunk = static_cast<DWORD>(std::min(size - done, kMaxTransfer));
      if (!WriteFile(handle_, data + done, chunk, &written, nullptr)) {
        return Transfer{done, WriteErrorNumber(GetLastError())};
      }
      done += written;
      // A pipe in non-blocking mode takes nothing while it is full, as
      // EAGAIN does on POSIX: wait and try again.
      if (written == 0) Sleep(1);
    }
    return Transfer{done, 0};
  }

  // Every Windows-1252 byte is one UTF-16 unit, so units written count bytes.
  Transfer WriteConsole(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      std::size_t chunk = std::min(size - done, kMaxConsoleUnits);
      for (std::size_t i = 0; i < chunk; ++i) {
        units_[i] = static_cast<wchar_t>(
            CodePointOf(static_cast<unsigned char>(data[done + i])));
      }
      DWORD written = 0;
      if (!WriteConsoleW(handle_, units_, static_cast<DWORD>(chunk), &written,
                         nullptr)) {
        return Transfer{done, WriteErrorNumber(GetLastError())};
      }
      if (written == 0)
        return Transfer{done, static_cast<int>(ERROR_WRITE_FAULT)};
      done += written;
    }
    return Transfer{done, 0};
  }

  HANDLE handle_;
  SinkKind kind_;
  // Held in the sink, so that a console write (the report's among them)
  // needs no memory of its own.
  wchar_t units_[kMaxConsoleUnits];
};

}  // namespace

std::unique_ptr<ByteSource> OpenStandardInput() {
  return std::unique_ptr<ByteSource>(new (std::nothrow) HandleSource);
}

std::unique_ptr<ByteSink> OpenStandardOutput() {
  return std::unique_ptr<ByteSink>(new (std::nothrow)
                                       HandleSink(STD_OUTPUT_HANDLE));
}

std::unique_ptr<ByteSink> OpenStandardError() {
  return std::unique_ptr<ByteSink>(new (std::nothrow)
                                       HandleSink(STD_ERROR_HANDLE));
}

// Never destroyed, so that no destructor is registered, which could itself
// need memory.
ByteSink& StandardOutputInReserve() {
  alignas(HandleSink) static unsigned char storage[sizeof(HandleSink)];
  static ByteSink* const sink = ::new (storage) HandleSink(STD_OUTPUT_HANDLE);
  return *sink;
}

}  // namespace consoleio
