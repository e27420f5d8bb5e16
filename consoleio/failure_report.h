// The two lines that end a program after an error:
//   "Exception <class> in Modul <file> bei <position>." LF
//   "<message>." CR LF
// The first line ends in a lone LF, the second in CR LF; the "." after the
// message is left out when the message is empty or already ends in one.
#ifndef CONSOLEIO_FAILURE_REPORT_H_
#define CONSOLEIO_FAILURE_REPORT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "consoleio/console_error.h"

namespace consoleio {

// The report's bytes for `error`. `position` is written as eight upper-case
// hex digits. The message is Windows-1252, or UTF-8 when `utf8_message`.
std::string FailureReport(const ConsoleError& error,
                          std::string_view module_name, std::uint32_t position,
                          bool utf8_message);

}  // namespace consoleio

#endif  // CONSOLEIO_FAILURE_REPORT_H_
