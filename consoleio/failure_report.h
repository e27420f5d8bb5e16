// The two lines that end a program after an error:
//   "Exception <class> in Modul <file> bei <position>." LF
//   "<message>." CR LF
// The first line ends in a lone LF, the second in CR LF; the "." after the
// message is left out when the message is empty or already ends in one.
// The report is built without the heap, so that it can still be written
// when memory has run out.
#ifndef CONSOLEIO_FAILURE_REPORT_H_
#define CONSOLEIO_FAILURE_REPORT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "consoleio/console_error.h"
#include "consoleio/fixed_text.h"

namespace consoleio {

// The longest module name the report shows (a file name's limit on the
// usual systems); a longer one is cut.
inline constexpr std::size_t kMaxModuleName = 255;

// Room for a report with the longest module name and message.
using ReportText = FixedText<512>;

// The report's bytes for `error`. `position` is written as eight upper-case
// hex digits. The message is Windows-1252, or UTF-8 when `utf8_message`.
ReportText FailureReport(const ConsoleError& error,
                         std::string_view module_name, std::uint32_t position,
                         bool utf8_message);

}  // namespace consoleio

#endif  // CONSOLEIO_FAILURE_REPORT_H_
