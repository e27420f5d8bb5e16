/*
 * Builds the pieces of a failure report and takes a report at the end of an output apart again.
 * SplitReport isolates the report's two lines from the back, Take strips the opening word, and
 * SplitFirstLine cuts the rest into class, module and position, which EndsInReport compares with
 * the expected ones. Building and splitting use the same three text constants, so a change to one
 * of them moves both sides together.
 */
#include "consoleio/testing/report_text.h"

namespace consoleio::testing {

namespace {

constexpr std::string_view kStart = "Exception ";
constexpr std::string_view kModule = " in Modul ";
constexpr std::string_view kPosition = " bei ";
constexpr std::size_t kPositionDigits = 8;

// Removes `text` from the front of `rest`, telling whether it was there.
bool Take(std::string_view& rest, std::string_view text) {
  if (!rest.starts_with(text)) return false;
  rest.remove_prefix(text.size());
  return true;
}

// "<class> in Modul <module> bei <position>." into `parts`.
bool SplitFirstLine(std::string_view line, ReportParts& parts) {
  // The module is searched from the left and the position from the right, so a module name that
  // itself contains " bei " stays whole.
  const std::size_t module_at = line.find(kModule);
  const std::size_t position_at = line.rfind(kPosition);
  if (module_at == std::string_view::npos ||
      position_at == std::string_view::npos || position_at < module_at ||
      !line.ends_with('.')) {
    return false;
  }
  const std::size_t module_start = module_at + kModule.size();
  const std::size_t position_start = position_at + kPosition.size();
  parts.error_class = line.substr(0, module_at);
  parts.module = line.substr(module_start, position_at - module_start);
  // The 1 taken off is the closing full stop: "0040A1B2." leaves the eight digits.
  parts.position =
      line.substr(position_start, line.size() - 1 - position_start);
  return !parts.error_class.empty() && IsPosition(parts.position);
}

}  // namespace

std::string NumberedMessage(int number) {
  return "E/A-Fehler " + std::to_string(number);
}

std::string MessageLine(std::string_view message) {
  return std::string(message) + ".";
}

std::string ReportHead(std::string_view error_class, std::string_view module) {
  return std::string(kStart) + std::string(error_class) + std::string(kModule) +
         std::string(module) + std::string(kPosition);
}

std::string ReportTail(std::string_view message) {
  return ".\n" + MessageLine(message) + "\r\n";
}

bool IsPosition(std::string_view text) {
  return text.size() == kPositionDigits &&
         text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

ReportParts SplitReport(std::string_view output) {
  if (!output.ends_with("\r\n")) return {};
  output.remove_suffix(2);
  const std::size_t line_feed = output.rfind('\n');
  if (line_feed == std::string_view::npos) return {};
  // The last start before the line feed wins, so an earlier "Exception " in the dialogue remains
  // dialogue.
  const std::size_t start = output.rfind(kStart, line_feed);
  if (start == std::string_view::npos) return {};
  ReportParts parts;
  std::string_view first_line = output.substr(start, line_feed - start);
  std::string_view message_line = output.substr(line_feed + 1);
  // Removing the final CR LF took off the only CR that belongs to the message line; another one
  // there disqualifies the report.
  if (!Take(first_line, kStart) ||
      message_line.find('\r') != std::string_view::npos ||
      !SplitFirstLine(first_line, parts)) {
    // `parts` may be partly filled by now, so a fresh value is returned instead.
    return {};
  }
  parts.found = true;
  parts.dialogue = output.substr(0, start);
  parts.message_line = message_line;
  return parts;
}

bool EndsInReport(std::string_view output, std::string_view dialogue,
                  std::string_view error_class, std::string_view module,
                  std::string_view message) {
  // The position is not compared, as it has no expected value here; SplitReport has checked its
  // form alone.
  const ReportParts report = SplitReport(output);
  return report.found && report.dialogue == dialogue &&
         report.error_class == error_class && report.module == module &&
         report.message_line == MessageLine(message);
}

}  // namespace consoleio::testing
