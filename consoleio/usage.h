// What a program writes when its command line asks for no dialogue: the
// help or version text on standard output (exit code 0), or a usage error on
// standard error (exit code 2):
//   "<program>: <problem>[: <subject>]" CR LF
//   "Weitere Informationen: <program> --help" CR LF
// The problem is Windows-1252, or UTF-8 where standard error is a terminal
// whose locale is UTF-8 (the failure report's rule, applied to standard
// error); the subject is written as the user typed it. A problem of a run
// that a good command line asked for is its first line alone. The help is
// Windows-1252 too, or UTF-8 where the locale is UTF-8, whatever standard
// output is: a help is read through a pager or a file as often as at the
// terminal itself.
//
// RunCommandLine is the start both programs share: read the command line,
// then either run with its settings or write what it asks for instead.
#ifndef CONSOLEIO_USAGE_H_
#define CONSOLEIO_USAGE_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "consoleio/byte_stream.h"
#include "consoleio/options.h"
#include "consoleio/problem.h"

namespace consoleio {

// The exit code of a usage error.
inline constexpr int kUsageExitCode = 2;

// Help or version text for standard output, whole CR LF lines.
struct OutputText {
  std::string text;
};

// What a command line asks for in place of a run: a text to write, or the
// usage error that keeps it from running.
using EarlyExit = std::variant<OutputText, Problem>;

// What a program's command line comes to: the settings of its run, or an
// early exit's text or usage error.
template <typename Settings>
using CommandLineReading = std::variant<Settings, OutputText, Problem>;

// The end of every line of the texts here.
inline constexpr std::string_view kTextLineEnd = "\r\n";

// The size of JoinedLines<lines>.
template <const auto& lines>
inline constexpr std::size_t kJoinedSize = [] {
  std::size_t size = 0;
  for (std::string_view line : lines) size += line.size() + kTextLineEnd.size();
  return size;
}();

// `lines`, a table known when the program is built, as one text with each
// line ended by CR LF, joined then: a program that keeps only the joined
// text holds no table of pointers to its lines, which the loader would fix
// up on every start.
template <const auto& lines>
consteval std::array<char, kJoinedSize<lines>> JoinedLines() {
  std::array<char, kJoinedSize<lines>> text{};
  auto end = text.begin();
  for (std::string_view line : lines) {
    end = std::copy(line.begin(), line.end(), end);
    end = std::copy(kTextLineEnd.begin(), kTextLineEnd.end(), end);
  }
  return text;
}

// JoinedLines<lines> as a string.
template <const auto& lines>
std::string JoinedText() {
  static constexpr auto kText = JoinedLines<lines>();
  return std::string(std::string_view(kText.data(), kText.size()));
}

// "<program> <version>" CR LF.
std::string VersionText(std::string_view program);

// The first line of a usage error (see above): "<program>: <problem>[:
// <subject>]" CR LF.
std::string ProblemLine(std::string_view program, const Problem& problem,
                        bool utf8_problem);

// The two lines of a usage error (see above).
std::string UsageErrorText(std::string_view program, const Problem& error,
                           bool utf8_problem);

// Which of an early exit's Windows-1252 texts are written in UTF-8.
struct EarlyExitEncoding {
  bool utf8_text = false;     // the help or version on standard output
  bool utf8_problem = false;  // a usage error's problem on standard error
};

// Writes `exit` to `output` or `error` and returns the exit code: 0 after
// a text (1 when the system refused it), 2 after a usage error.
int WriteEarlyExit(const EarlyExit& exit, std::string_view program,
                   ByteSink& output, ByteSink& error,
                   EarlyExitEncoding encoding);

// Writes ProblemLine to the process's standard error and returns
// `exit_code`: for a well-formed command line that asks for what cannot be
// done.
int EndWithProblem(std::string_view program, const Problem& problem,
                   int exit_code);

// WriteEarlyExit over the process's standard output and standard error.
int EndBeforeDialogue(const EarlyExit& exit, std::string_view program);

// Reads main's arguments with `parse` and returns `run(settings)`, or ends
// with EndBeforeDialogue when the command line asks for no run. `program`
// names the program in what is written.
template <typename Settings, typename Run>
int RunCommandLine(
    int argc, char** argv, std::string_view program,
    CommandLineReading<Settings> (*parse)(std::span<const std::string_view>),
    Run&& run) {
  const std::vector<std::string_view> arguments = ArgumentsOf(argc, argv);
  const CommandLineReading<Settings> reading = parse(arguments);
  if (const Settings* settings = std::get_if<Settings>(&reading)) {
    return run(*settings);
  }
  if (const OutputText* text = std::get_if<OutputText>(&reading)) {
    return EndBeforeDialogue(*text, program);
  }
  return EndBeforeDialogue(std::get<Problem>(reading), program);
}

}  // namespace consoleio

#endif  // CONSOLEIO_USAGE_H_
