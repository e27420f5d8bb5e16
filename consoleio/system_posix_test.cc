// The report's messages for the system's refusals on POSIX: chosen by what
// the errno means, never by its value in another system's numbering.
#include <gtest/gtest.h>

#include <cerrno>
#include <string_view>

#include "consoleio/console_error.h"
#include "consoleio/system.h"

namespace consoleio {
namespace {

TEST(PosixSystemTest, RefusalsAreNamedByTheMeaningOfTheirErrno) {
  struct Case {
    int system_error;
    std::string_view message;
  };
  const Case kCases[] = {
      {ENOENT, "Datei nicht gefunden"},
      {EMFILE, "Zu viele ge\366ffnete Dateien"},
      {ENFILE, "Zu viele ge\366ffnete Dateien"},
      {EACCES, "Dateizugriff verweigert"},
      {EPERM, "Dateizugriff verweigert"},
      // A terminal that hung up: 5 is EIO here, not "access denied".
      {EIO, "E/A-Fehler 5"},
      {EBADF, "E/A-Fehler 9"},
      {EFBIG, "E/A-Fehler 27"},
      {EPIPE, "E/A-Fehler 32"},
      // The layer's own numbers mean nothing as an errno.
      {kInvalidNumericInputError, "E/A-Fehler 106"},
      {kReadPastEndError, "E/A-Fehler 100"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ConsoleError::Refused(c.system_error, nullptr).Message().view(),
              c.message)
        << c.system_error;
  }
}

}  // namespace
}  // namespace consoleio
