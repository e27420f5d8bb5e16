// The console layer's other needs of the system, on Windows.
#include <windows.h>

#include <string>
#include <string_view>

#include "consoleio/system.h"

namespace consoleio {

namespace {

std::string LastComponent(std::string_view path) {
  std::size_t separator = path.find_last_of("\\/:");
  return std::string(
      separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::wstring LastComponent(std::wstring_view path) {
  std::size_t separator = path.find_last_of(L"\\/:");
  return std::wstring(
      separator == std::wstring_view::npos ? path : path.substr(separator + 1));
}

// The file name of the running executable as the system loaded it; empty
// when the system cannot tell.
std::wstring ModuleFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(),
                                      static_cast<DWORD>(path.size()));
    if (length == 0) return std::wstring();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 32768) return std::wstring();
    path.resize(path.size() * 2);  // cut: try a larger buffer
  }
}

// The report's bytes are Windows-1252; a character of the name that the code
// page lacks becomes "?".
std::string Windows1252FromUtf16(std::wstring_view text) {
  if (text.empty()) return std::string();
  int size = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(),
                                 static_cast<int>(text.size()), nullptr, 0, "?",
                                 nullptr);
  if (size <= 0) return std::string();
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(),
                      static_cast<int>(text.size()), out.data(), size, "?",
                      nullptr);
  return out;
}

}  // namespace

std::uint32_t ImageOffset(const void* code_address) {
  HMODULE module = nullptr;
  if (code_address == nullptr ||
      !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(code_address), &module) ||
      module == nullptr) {
    return 0;
  }
  // A module's handle is its base address.
  auto offset = reinterpret_cast<std::uintptr_t>(code_address) -
                reinterpret_cast<std::uintptr_t>(module);
  return static_cast<std::uint32_t>(offset);
}

// Unlike on POSIX, the name does not come from argv[0]: that is only the first
// word of the command line as the parent wrote it (cmd and PowerShell pass what
// was typed, "numbrill" without ".exe", and CreateProcess callers may pass
// anything), so it does not carry the extension that the report must show.
// The module's file name is the file the system loaded, always with its
// extension; a copy or a hard link under another name shows its own name.
// argv[0] is the fallback only when the system cannot tell.
std::string ProgramFileName(const char* argv0) {
  std::wstring name = LastComponent(std::wstring_view(ModuleFileName()));
  if (!name.empty()) return Windows1252FromUtf16(name);
  return argv0 != nullptr ? LastComponent(std::string_view(argv0))
                          : std::string();
}

// Windows takes both separators in a path.
std::string_view ProgramFileNameInPlace(const char* argv0) {
  if (argv0 == nullptr) return {};
  const std::string_view path(argv0);
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? path
                                             : path.substr(separator + 1);
}

// A console gets every byte as UTF-16 (byte_stream_windows.cc), so the
// message stays Windows-1252 whatever the environment says.
bool TerminalTakesUtf8() { return false; }

// The table's numbers are the system's own: 2 ERROR_FILE_NOT_FOUND, 3
// ERROR_PATH_NOT_FOUND, 4 ERROR_TOO_MANY_OPEN_FILES, 5 ERROR_ACCESS_DENIED.
std::optional<int> MessageOfSystemError(int system_error) {
  return system_error;
}

// Windows has no such signals: a write to a pipe whose reader has gone away
// fails with ERROR_NO_DATA, which the byte stream reports as error number
// 32, and a full disk fails its write.
void IgnoreWriteSignals() {}

}  // namespace consoleio
