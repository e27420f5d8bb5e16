// What an errno value means, for the back ends whose C library reports its
// errors under the POSIX names: POSIX itself, and the web page, whose
// streams refuse nothing but whose C library may (with Emscripten's own
// values for the same names).
#include <errno.h>

#include <optional>

#include "consoleio/system.h"

namespace consoleio {

// errno values by their meaning; all others, EIO among them, have no
// message of their own.
std::optional<int> MessageOfSystemError(int system_error) {
  switch (system_error) {
    case ENOENT:
      return kFileNotFoundMessage;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFilesMessage;
    case EACCES:
    case EPERM:
      return kAccessDeniedMessage;
    default:
      return std::nullopt;
  }
}

}  // namespace consoleio
