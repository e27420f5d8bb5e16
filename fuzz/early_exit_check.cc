/*
 * Writes an early exit to two streams in memory and checks the exit code, which stream was written
 * to, and the text itself. CheckEarlyExit first splits on the expected kind: a usage error has its
 * own path, while help and version share one. Text is checked only when the streams take
 * everything, since a refusing stream keeps just a beginning. Help and version are first compared
 * with the text held in the exit, then checked for their form.
 */
#include "fuzz/early_exit_check.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <variant>

#include "consoleio/testing/memory_streams.h"
#include "fuzz/fuzz_check.h"

namespace fuzz {

namespace {

using consoleio::testing::MemorySink;

// A refusing stream takes this many bytes first.
constexpr std::size_t kTakenBeforeRefusal = 5;

// Whole CR LF lines, no lone CR or LF; returns how many.
int CountLines(std::string_view text) {
  int lines = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool line_end =
        text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    if (line_end) {
      ++lines;
      // Steps over the LF of the pair, which would otherwise count as a lone one.
      ++i;
    } else {
      Require(text[i] != '\r' && text[i] != '\n', "a line not ended in CR LF");
    }
  }
  // Empty text fails here, so a returned count is at least 1.
  Require(text.ends_with("\r\n"), "text that ends within a line");
  return lines;
}

// "1.2.3": digits and points, starting and ending with a digit.
bool IsVersion(std::string_view text) {
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  return std::ranges::all_of(
      text, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

void CheckInformation(const std::string& text, std::string_view program,
                      EarlyKind expected) {
  if (expected == EarlyKind::kHelp) {
    Require(text.starts_with("Aufruf: " + std::string(program) + " "),
            "help that does not begin with the usage line");
    CountLines(text);
    return;
  }
  // The prefix ends in a blank and so cannot overlap the CR LF. Once both ends have matched, the
  // length left for the version, less 2 for the CR LF, cannot wrap below zero.
  const std::string prefix = std::string(program) + " ";
  Require(text.starts_with(prefix) && text.ends_with("\r\n") &&
              IsVersion(std::string_view(text).substr(
                  prefix.size(), text.size() - prefix.size() - 2)),
          "a version line that is not \"<program> <version>\"");
}

// The subject is written as typed, line ends and all, so the two lines are
// told apart from the end.
void CheckUsageError(std::string_view text, std::string_view program) {
  Require(
      text.starts_with(std::string(program) + ": ") && text.ends_with("\r\n"),
      "a usage error that does not name the program");
  // The final CR LF starts at size - 2, so searching back from size - 3 finds the one before it.
  // If there is none, npos + 2 wraps to 1 and the one-byte first line fails the size check below.
  const std::string_view first_line =
      text.substr(0, text.rfind("\r\n", text.size() - 3) + 2);
  const std::string_view second_line = text.substr(first_line.size());
  Require(
      first_line.size() > program.size() + 2 && first_line.ends_with("\r\n"),
      "a usage error that is not two lines");
  Require(CountLines(second_line) == 1 &&
              second_line.ends_with(" " + std::string(program) + " --help\r\n"),
          "a usage error that does not point to --help");
}

// `utf8` holds one character for each byte of the Windows-1252 `text`,
// the ASCII ones the same.
void RequireSameInUtf8(std::string_view utf8, std::string_view text) {
  std::size_t at = 0;
  for (char byte : text) {
    Require(at < utf8.size(), "help or version not written whole");
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (static_cast<unsigned char>(byte) < 0x80) {
      Require(utf8[at] == byte, "help or version not written as it is");
      ++at;
      continue;
    }
    // A byte from 0x80 up becomes two or three bytes in UTF-8: 0xE4 becomes C3 A4, and 0x80, the
    // euro sign, becomes E2 82 AC. Leads below 0xC2 are continuation bytes or overlong forms, and
    // those from 0xF0 start four-byte sequences, which no Windows-1252 character needs.
    const std::size_t length = lead >= 0xE0 ? 3 : 2;
    Require(lead >= 0xC2 && lead < 0xF0 && at + length <= utf8.size(),
            "help or version not in UTF-8");
    for (std::size_t i = 1; i < length; ++i) {
      Require((static_cast<unsigned char>(utf8[at + i]) & 0xC0) == 0x80,
              "help or version not in UTF-8");
    }
    at += length;
  }
  // Catches bytes left over after the last character.
  Require(at == utf8.size(), "help or version with bytes of its own");
}

}  // namespace

void CheckEarlyExit(const consoleio::EarlyExit& exit, std::string_view program,
                    EarlyKind expected, EarlyStreams streams) {
  // The largest size_t stands for a stream that never refuses.
  const std::size_t accept =
      streams.refuse ? kTakenBeforeRefusal : static_cast<std::size_t>(-1);
  MemorySink output(consoleio::SinkKind::kStream, accept, EPIPE);
  MemorySink error(consoleio::SinkKind::kStream, accept, EPIPE);
  const int exit_code = consoleio::WriteEarlyExit(
      exit, program, output, error,
      {.utf8_text = streams.utf8, .utf8_problem = streams.utf8});

  // Null when the exit holds something other than help or version text.
  const auto* information = std::get_if<consoleio::OutputText>(&exit);
  if (expected == EarlyKind::kUsageError) {
    Require(information == nullptr, "help or version where a usage error is");
    Require(exit_code == 2, "a usage error without exit code 2");
    Require(output.bytes().empty(), "a usage error on standard output");
    if (!streams.refuse) CheckUsageError(error.bytes(), program);
    return;
  }
  Require(information != nullptr, "a usage error where help or version is");
  Require(error.bytes().empty(), "help or version on standard error");
  // The exit code is all that is left to check here, because the output was cut short.
  if (streams.refuse) {
    Require(exit_code == 1, "refused help or version without exit code 1");
    return;
  }
  Require(exit_code == 0, "help or version without exit code 0");
  if (streams.utf8) {
    RequireSameInUtf8(output.bytes(), information->text);
  } else {
    Require(output.bytes() == information->text,
            "help or version not written whole");
  }
  CheckInformation(output.bytes(), program, expected);
}

}  // namespace fuzz
