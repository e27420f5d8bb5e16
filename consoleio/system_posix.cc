#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "consoleio/system.h"

namespace consoleio {

namespace {

// Whether `text` contains `lower` (lower-case ASCII), ignoring case; with
// no copy, as it runs before the console has taken its memory.
bool ContainsIgnoringCase(std::string_view text, std::string_view lower) {
  auto equal = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  };
  return std::search(text.begin(), text.end(), lower.begin(), lower.end(),
                     equal) != text.end();
}

std::string LastComponent(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path
                                                     : path.substr(slash + 1));
}

}  // namespace

std::uint32_t ImageOffset(const void* code_address) {
  Dl_info info;
  if (code_address == nullptr || dladdr(code_address, &info) == 0 ||
      info.dli_fbase == nullptr) {
    return 0;
  }
  auto offset = reinterpret_cast<std::uintptr_t>(code_address) -
                reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  return static_cast<std::uint32_t>(offset);
}

std::string ProgramFileName(const char* argv0) {
  if (argv0 != nullptr && *argv0 != '\0') return LastComponent(argv0);
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return length > 0 ? LastComponent(std::string_view(path, length))
                    : std::string();
}

std::string_view ProgramFileNameInPlace(const char* argv0) {
  if (argv0 == nullptr) return {};
  const std::string_view path(argv0);
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The locale's character set as the environment names it: LC_ALL, else
// LC_CTYPE, else LANG, the first that is set and not empty.
bool TerminalTakesUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    return ContainsIgnoringCase(value, "utf-8") ||
           ContainsIgnoringCase(value, "utf8");
  }
  return false;
}

// A write beyond RLIMIT_FSIZE then fails with EFBIG, one to a gone reader
// with EPIPE.
void IgnoreWriteSignals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

}  // namespace consoleio
