/*
 * Compares failure reports byte for byte, line ends and encoding included, and checks which
 * message text an error number selects. The table cases share one module name and position, so
 * they differ only in error and encoding. The separate tests vary the number, the position and the
 * module name instead.
 */
#include "consoleio/failure_report.h"

#include <gtest/gtest.h>

#include <string>

namespace consoleio {
namespace {

struct ReportCase {
  ConsoleError error;
  bool utf8;
  std::string expected;
};

// GoogleTest finds this by its name and parameter type and uses it to describe a failing case,
// instead of dumping the struct's raw bytes.
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << c.error.ClassName() << ' ' << c.error.number()
      << (c.utf8 ? " UTF-8" : "");
}

class FailureReportBytesTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(FailureReportBytesTest, WritesTwoLinesByteForByte) {
  EXPECT_EQ(
      FailureReport(GetParam().error, "numbrill", 0x0001A2B3, GetParam().utf8)
          .view(),
      GetParam().expected);
}

const ConsoleError kNoNumber =
    ConsoleError::InOut(kInvalidNumericInputError, nullptr);

// Some escapes are octal because a hex escape takes in every hex digit that follows: "\xFC" before
// "berlauf" would swallow "be", and "\xB6" before "ffnete" would swallow "ff". An octal escape
// stops after three digits.
INSTANTIATE_TEST_SUITE_P(
    Messages, FailureReportBytesTest,
    ::testing::Values(
        ReportCase{kNoNumber, false,
                   "Exception EInOutError in Modul numbrill bei 0001A2B3.\n"
                   "Ung\xFCltige numerische Eingabe.\r\n"},
        ReportCase{kNoNumber, true,
                   "Exception EInOutError in Modul numbrill bei 0001A2B3.\n"
                   "Ung\xC3\xBCltige numerische Eingabe.\r\n"},
        ReportCase{ConsoleError::Overflow(nullptr), false,
                   "Exception EOverflow in Modul numbrill bei 0001A2B3.\n"
                   "Gleitkomma\374berlauf.\r\n"},
        ReportCase{ConsoleError::InOut(kReadPastEndError, nullptr), false,
                   "Exception EInOutError in Modul numbrill bei 0001A2B3.\n"
                   "Versuch hinter dem Dateiende zu lesen.\r\n"},
        ReportCase{ConsoleError::InOut(4, nullptr), true,
                   "Exception EInOutError in Modul numbrill bei 0001A2B3.\n"
                   "Zu viele ge\xC3\266ffnete Dateien.\r\n"},
        ReportCase{ConsoleError::InOut(28, nullptr), false,
                   "Exception EInOutError in Modul numbrill bei 0001A2B3.\n"
                   "E/A-Fehler 28.\r\n"},
        ReportCase{ConsoleError::OutOfMemory(nullptr), true,
                   "Exception EOutOfMemory in Modul numbrill bei 0001A2B3.\n"
                   "Zu wenig Arbeitsspeicher.\r\n"}));

TEST(ConsoleErrorTest, ChoosesTheMessageByNumber) {
  // 32 and -1 cover the numbers without a text of their own, which show the number itself, minus
  // sign included.
  const std::pair<int, const char*> kMessages[] = {
      {2, "Datei nicht gefunden"},    {3, "Ung\xFCltiger Dateiname"},
      {5, "Dateizugriff verweigert"}, {101, "Zu wenig Speicherplatz"},
      {32, "E/A-Fehler 32"},          {-1, "E/A-Fehler -1"},
  };
  for (const auto& [number, message] : kMessages) {
    EXPECT_EQ(ConsoleError::InOut(number, nullptr).Message().view(), message)
        << number;
  }
}

TEST(FailureReportTest, PositionIsEightUpperCaseHexDigits) {
  // Copies the text, since the view points into a temporary report that is gone after this
  // statement.
  std::string report(
      FailureReport(kNoNumber, "rendix", 0xABCDEF12U, false).view());
  EXPECT_EQ(report.substr(0, report.find('\n')),
            "Exception EInOutError in Modul rendix bei ABCDEF12.");
}

// The report is held in a fixed array: a module name beyond any file
// name's length is cut, and the message still ends the report whole.
TEST(FailureReportTest, CutsAnOverlongModuleNameButNotTheMessage) {
  // 1000 characters exceed both the name limit and the report's whole capacity, so without the cut
  // the message would be lost. With it the report takes 332 bytes: 31 before the name, 255 of
  // name, 15 up to the LF and 31 for the message line.
  const std::string module(1000, 'm');
  std::string report(FailureReport(kNoNumber, module, 0, false).view());
  EXPECT_EQ(report, "Exception EInOutError in Modul " +
                        module.substr(0, kMaxModuleName) +
                        " bei 00000000.\nUng\xFCltige numerische Eingabe.\r\n");
}

}  // namespace
}  // namespace consoleio
