#include "consoleio/failure_report.h"

#include "consoleio/windows_1252.h"

namespace consoleio {

namespace {

std::string HexPosition(std::uint32_t position) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(8, '0');
  for (int i = 7; i >= 0; --i, position >>= 4) hex[i] = kDigits[position & 0xF];
  return hex;
}

}  // namespace

std::string FailureReport(const ConsoleError& error,
                          std::string_view module_name, std::uint32_t position,
                          bool utf8_message) {
  std::string report = "Exception ";
  report += error.ClassName();
  report += " in Modul ";
  report += module_name;
  report += " bei ";
  report += HexPosition(position);
  report += ".\n";
  std::string message = error.Message();
  if (!message.empty() && message.back() != '.') message += '.';
  report += utf8_message ? Utf8FromWindows1252(message) : message;
  report += "\r\n";
  return report;
}

}  // namespace consoleio
