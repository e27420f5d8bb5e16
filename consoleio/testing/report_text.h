// The failure report as the tests expect it, written out here once,
// independently of the code that writes it, for the unit, end-to-end and
// fuzz tests alike:
//   "Exception <class> in Modul <module> bei <8 hex digits>." LF
//   "<message>." CR LF
// The messages are spelled in both encodings the report uses: Windows-1252
// (files, pipes, plain terminals) and UTF-8 (terminals under a UTF-8
// locale).
#ifndef CONSOLEIO_TESTING_REPORT_TEXT_H_
#define CONSOLEIO_TESTING_REPORT_TEXT_H_

#include <string>
#include <string_view>

namespace consoleio::testing {

inline constexpr std::string_view kInOutError = "EInOutError";
inline constexpr std::string_view kOverflow = "EOverflow";
inline constexpr std::string_view kOutOfMemory = "EOutOfMemory";

enum class Encoding { kWindows1252, kUtf8 };

// A message of the report, without the "." the report puts after it.
struct Message {
  std::string_view windows_1252;
  std::string_view utf8;

  std::string_view In(Encoding encoding) const {
    return encoding == Encoding::kUtf8 ? utf8 : windows_1252;
  }
};

// Octal escapes where a hex escape would swallow the letter after an umlaut.
inline constexpr Message kNoNumberMessage{
    "Ung\xFCltige numerische Eingabe", "Ung\xC3\xBCltige numerische Eingabe"};
inline constexpr Message kReadPastEndMessage{
    "Versuch hinter dem Dateiende zu lesen",
    "Versuch hinter dem Dateiende zu lesen"};
inline constexpr Message kOverflowMessage{"Gleitkomma\374berlauf",
                                          "Gleitkomma\303\274berlauf"};
inline constexpr Message kOutOfMemoryMessage{"Zu wenig Arbeitsspeicher",
                                             "Zu wenig Arbeitsspeicher"};

// The message of an EInOutError whose number has no message of its own
// (the same in both encodings).
std::string NumberedMessage(int number);

// The report's second line as written, without its CR LF: the message and
// its ".".
std::string MessageLine(std::string_view message);

// The first line up to the position: "Exception <class> in Modul <module>
// bei ".
std::string ReportHead(std::string_view error_class, std::string_view module);
// What follows the position: "." LF, the message line, CR LF.
std::string ReportTail(std::string_view message);

// Eight upper-case hexadecimal digits.
bool IsPosition(std::string_view text);

// The report at the end of an output, taken apart.
struct ReportParts {
  bool found = false;        // the output ends in a well-formed report
  std::string dialogue;      // everything written before it
  std::string error_class;   // "EInOutError", "EOverflow", "EOutOfMemory"
  std::string module;        // the program's file name
  std::string position;      // eight upper-case hexadecimal digits
  std::string message_line;  // the second line, with its "." and no CR LF
};

// The report at the end of `output`; `found` is false, and every piece
// empty, when the output does not end in one.
ReportParts SplitReport(std::string_view output);

// Whether `output` is `dialogue`, then the report of `error_class` with
// `message` (as written, without its "."), naming `module`.
bool EndsInReport(std::string_view output, std::string_view dialogue,
                  std::string_view error_class, std::string_view module,
                  std::string_view message);

}  // namespace consoleio::testing

#endif  // CONSOLEIO_TESTING_REPORT_TEXT_H_
