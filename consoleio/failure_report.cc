/*
 * Builds the final error text in one fixed-size value, piece by piece in output order, so nothing
 * is allocated here. Cutting the module name first keeps a long one from using up the room the
 * message needs.
 */
#include "consoleio/failure_report.h"

#include "consoleio/windows_1252.h"

namespace consoleio {

namespace {

constexpr std::size_t kPositionDigits = 8;

// Fills the digits from the last to the first, four bits at a time, so leading zeros stay: 0x1A2B3
// gives "0001A2B3".
void AppendPosition(std::uint32_t position, ReportText& report) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char hex[kPositionDigits];
  for (std::size_t i = kPositionDigits; i-- > 0; position >>= 4) {
    hex[i] = kDigits[position & 0xF];
  }
  report.Append(std::string_view(hex, kPositionDigits));
}

void AppendMessage(std::string_view message, bool utf8, ReportText& report) {
  if (!utf8) {
    report.Append(message);
    return;
  }
  for (char c : message) {
    report.Append(Utf8Char(static_cast<unsigned char>(c)).view());
  }
}

}  // namespace

ReportText FailureReport(const ConsoleError& error,
                         std::string_view module_name, std::uint32_t position,
                         bool utf8_message) {
  ReportText report;
  report.Append("Exception ");
  report.Append(error.ClassName());
  report.Append(" in Modul ");
  report.Append(module_name.substr(0, kMaxModuleName));
  report.Append(" bei ");
  AppendPosition(position, report);
  report.Append(".\n");
  const MessageText message = error.Message();
  AppendMessage(message.view(), utf8_message, report);
  // Tests the unconverted message, which works for both encodings because "." is the same byte in
  // each.
  if (!message.view().empty() && !message.view().ends_with('.')) {
    report.Append(".");
  }
  report.Append("\r\n");
  return report;
}

}  // namespace consoleio
