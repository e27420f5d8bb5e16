// The system in a web page. WebAssembly code has no load address and no
// return addresses in memory; the build takes a call site's place from the
// engine's stack trace instead, as the byte offset of the call in the module
// (the offset converter), the same in every run of the same module. The
// error numbers are POSIX's names (system_errno.cc).
#include <cstdint>
#include <string_view>

#include "consoleio/system.h"

namespace consoleio {

std::uint32_t ImageOffset(const void* code_address) {
  return static_cast<std::uint32_t>(
      reinterpret_cast<std::uintptr_t>(code_address));
}

// The page starts the program under its own name (numbrill, rendix).
std::string ProgramFileName(const char* argv0) {
  if (argv0 == nullptr) return std::string();
  std::string_view path(argv0);
  std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path
                                                     : path.substr(slash + 1));
}

std::string_view ProgramFileNameInPlace(const char* argv0) {
  if (argv0 == nullptr) return {};
  const std::string_view path(argv0);
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The page's terminal decodes Windows-1252 itself.
bool TerminalTakesUtf8() { return false; }

// A page has no pipes, no file-size limit and no signals.
void IgnoreWriteSignals() {}

}  // namespace consoleio
