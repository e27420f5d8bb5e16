// RunBinary on Windows (and under Wine): CreateProcessW with the child's
// standard handles set to anonymous pipes or a file; two threads feed the
// input and collect the output while the caller waits for the child.
//
// What POSIX offers and Windows does not:
// - OutputKind::kFullDevice: there is no device that refuses every write
//   with "disk full"; RunBinary throws std::logic_error for it (tests skip).
// - InputKind::kClosed gives the child no standard input handle at all
//   (GetStdHandle returns null); InputKind::kDirectory a handle of a
//   directory, opened with FILE_FLAG_BACKUP_SEMANTICS. The child's error
//   numbers are the system's own (GetLastError), not EBADF and EISDIR.
// - Outcome::max_rss_kib is the child's peak working set.
// - Outcome::signal is always 0; a child killed after the timeout has
//   exit_code -1 and timed_out set, as on POSIX.
// - The child's argv[0] and arguments are quoted as the C runtime parses a
//   command line; the programs take their report's name from the module's
//   file name, not from argv[0] (consoleio/system_windows.cc).
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/run_binary.h"

namespace e2e {

namespace {

// A handle closed when it goes out of scope.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }

  HANDLE get() const { return handle_; }
  bool valid() const {
    return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE;
  }
  HANDLE Release() {
    HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  void Reset(HANDLE handle) {
    Close();
    handle_ = handle;
  }
  void Close() {
    if (valid()) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  int size = MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                 static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                      out.data(), size);
  return out;
}

// One argument as CommandLineToArgvW and the C runtime read it back.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"')
      out.append(backslashes * 2 + 1, L'\\');
    else
      out.append(backslashes, L'\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

// A pipe whose one end, `child_end`, the child inherits.
struct Pipe {
  Handle read_end;
  Handle write_end;
};

void MakePipe(Pipe& pipe, bool child_reads) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (!CreatePipe(&read_end, &write_end, &inherit, 0)) {
    throw std::runtime_error("CreatePipe failed");
  }
  pipe.read_end.Reset(read_end);
  pipe.write_end.Reset(write_end);
  HANDLE own_end = child_reads ? write_end : read_end;
  SetHandleInformation(own_end, HANDLE_FLAG_INHERIT, 0);
}

std::wstring TemporaryFileName() {
  wchar_t directory[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, directory);
  if (length == 0 || length > MAX_PATH ||
      GetTempFileNameW(directory, L"rb", 0, name) == 0) {
    throw std::runtime_error("GetTempFileName failed");
  }
  return name;
}

HANDLE OpenInheritable(const std::wstring& name, DWORD access, DWORD creation,
                       DWORD flags) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(name.c_str(), access,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     &inherit, creation, flags, nullptr);
}

std::string ReadWholeFile(const std::wstring& name) {
  Handle file(
      CreateFileW(name.c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string content;
  if (!file.valid()) return content;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) &&
         got > 0) {
    content.append(buffer, got);
  }
  return content;
}

// Writes `filler_count` bytes of `filler`, then `input`, to `handle` and
// closes it; stops when the child no longer reads (its end of the pipe is
// gone).
void Feed(HANDLE handle, const std::string& input, std::size_t filler_count,
          char filler) {
  std::string block(std::min<std::size_t>(filler_count, 65536), filler);
  std::size_t filler_left = filler_count;
  std::size_t written = 0;
  while (filler_left > 0 || written < input.size()) {
    const char* data = block.data();
    std::size_t size = std::min(filler_left, block.size());
    if (size == 0) {
      data = input.data() + written;
      size = std::min<std::size_t>(input.size() - written, 65536);
    }
    DWORD n = 0;
    if (!WriteFile(handle, data, static_cast<DWORD>(size), &n, nullptr)) break;
    if (filler_left > 0) {
      filler_left -= n;
    } else {
      written += n;
    }
  }
  CloseHandle(handle);
}

// Reads `handle` until every writer has closed it.
void Collect(HANDLE handle, std::string& output) {
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    output.append(buffer, got);
  }
}

}  // namespace

Outcome RunBinary(const std::string& path, const std::string& input,
                  const RunOptions& options) {
  if (options.output == OutputKind::kFullDevice) {
    throw std::logic_error("RunBinary: Windows has no full device");
  }

  Pipe input_pipe;
  Handle child_input;
  HANDLE input_for_child = nullptr;  // kClosed: no handle at all
  if (options.input == InputKind::kPipe) {
    MakePipe(input_pipe, /*child_reads=*/true);
    input_for_child = input_pipe.read_end.get();
  } else if (options.input == InputKind::kDirectory) {
    wchar_t windows[MAX_PATH + 1];
    UINT length = GetWindowsDirectoryW(windows, MAX_PATH + 1);
    child_input.Reset(OpenInheritable(std::wstring(windows, length),
                                      GENERIC_READ, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS));
    if (!child_input.valid())
      throw std::runtime_error("cannot open a directory");
    input_for_child = child_input.get();
  }

  std::wstring file_name;
  Pipe output_pipe;
  Handle output_file;
  HANDLE output_for_child = nullptr;
  if (options.output == OutputKind::kRegularFile) {
    file_name = TemporaryFileName();
    output_file.Reset(OpenInheritable(file_name, GENERIC_WRITE, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL));
    if (!output_file.valid())
      throw std::runtime_error("cannot create the output file");
    output_for_child = output_file.get();
  } else {
    MakePipe(output_pipe, /*child_reads=*/false);
    output_for_child = output_pipe.write_end.get();
  }

  std::wstring error_file_name;
  Handle error_file;
  if (options.capture_error) {
    error_file_name = TemporaryFileName();
    error_file.Reset(OpenInheritable(error_file_name, GENERIC_WRITE,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
    if (!error_file.valid())
      throw std::runtime_error("cannot create the error file");
  }

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input_for_child;
  startup.hStdOutput = output_for_child;
  startup.hStdError =
      error_file.valid() ? error_file.get() : GetStdHandle(STD_ERROR_HANDLE);

  std::wstring application = Wide(path);
  std::wstring command_line =
      Quoted(Wide(options.argv0.empty() ? path : options.argv0));
  for (const std::string& argument : options.arguments) {
    command_line += L' ';
    command_line += Quoted(Wide(argument));
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(
          application.c_str(), command_line.data(), nullptr, nullptr,
          /*bInheritHandles=*/TRUE, 0, nullptr, nullptr, &startup, &process)) {
    throw std::runtime_error("CreateProcessW failed for " + path + ": error " +
                             std::to_string(GetLastError()));
  }
  Handle child(process.hProcess);
  CloseHandle(process.hThread);

  // Only the child holds its ends now; a reader that went away is gone.
  input_pipe.read_end.Close();
  child_input.Close();
  output_pipe.write_end.Close();
  output_file.Close();
  error_file.Close();
  if (options.output == OutputKind::kGoneReader) output_pipe.read_end.Close();

  Outcome outcome;
  std::thread feeder;
  if (input_pipe.write_end.valid()) {
    // The thread owns the handle from here on.
    feeder = std::thread(Feed, input_pipe.write_end.Release(), std::cref(input),
                         options.filler_count, options.filler);
  }
  std::thread collector;
  if (output_pipe.read_end.valid()) {
    collector = std::thread(Collect, output_pipe.read_end.get(),
                            std::ref(outcome.output));
  }

  DWORD wait_ms = static_cast<DWORD>(options.timeout_seconds * 1000);
  if (WaitForSingleObject(child.get(), wait_ms) != WAIT_OBJECT_0) {
    outcome.timed_out = true;
    TerminateProcess(child.get(), 1);
    WaitForSingleObject(child.get(), INFINITE);
  }
  if (feeder.joinable()) feeder.join();
  if (collector.joinable()) collector.join();
  output_pipe.read_end.Close();

  DWORD code = 0;
  if (!outcome.timed_out && GetExitCodeProcess(child.get(), &code)) {
    outcome.exit_code = static_cast<int>(code);
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (K32GetProcessMemoryInfo(child.get(), &memory, sizeof memory)) {
    outcome.max_rss_kib = static_cast<long>(memory.PeakWorkingSetSize / 1024);
  }
  if (!file_name.empty()) {
    outcome.output = ReadWholeFile(file_name);
    DeleteFileW(file_name.c_str());
  }
  if (!error_file_name.empty()) {
    outcome.error = ReadWholeFile(error_file_name);
    DeleteFileW(error_file_name.c_str());
  }
  return outcome;
}

}  // namespace e2e
