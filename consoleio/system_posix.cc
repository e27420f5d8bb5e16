#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <string_view>

#include "consoleio/system.h"

namespace consoleio {

namespace {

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

void IgnoreBrokenPipeSignal() { signal(SIGPIPE, SIG_IGN); }

}  // namespace consoleio
