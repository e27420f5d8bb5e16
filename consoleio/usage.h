// What a program writes when its command line asks for no dialogue: the
// help or version text on standard output (exit code 0), or a usage error on
// standard error (exit code 2):
//   "<program>: <problem>[: <subject>]" CR LF
//   "Aufruf: <program> --help" CR LF
// The problem is Windows-1252, or UTF-8 where standard error is a terminal
// whose locale is UTF-8 (the failure report's rule, applied to standard
// error); the subject is written as the user typed it.
#ifndef CONSOLEIO_USAGE_H_
#define CONSOLEIO_USAGE_H_

#include <string>
#include <string_view>
#include <variant>

#include "consoleio/byte_stream.h"
#include "consoleio/options.h"

namespace consoleio {

// The exit code of a usage error.
inline constexpr int kUsageExitCode = 2;

// Help or version text for standard output, whole CR LF lines.
struct Information {
  std::string text;
};

// A command line's answer in place of the dialogue.
using EarlyExit = std::variant<Information, UsageError>;

// "<program> <version>" CR LF.
std::string VersionText(std::string_view program);

// The first line of a usage error (see above): "<program>: <problem>[:
// <subject>]" CR LF.
std::string ProblemLine(std::string_view program, const UsageError& error,
                        bool utf8_problem);

// The two lines of a usage error (see above).
std::string UsageErrorText(std::string_view program, const UsageError& error,
                           bool utf8_problem);

// Writes `exit` to `output` or `error` and returns the exit code: 0 after
// information (1 when the system refused it), 2 after a usage error.
int WriteEarlyExit(const EarlyExit& exit, std::string_view program,
                   ByteSink& output, ByteSink& error, bool utf8_problem);

// Writes ProblemLine to the process's standard error and returns
// `exit_code`: for a well-formed command line that asks for what cannot be
// done.
int EndWithProblem(std::string_view program, const UsageError& problem,
                   int exit_code);

// WriteEarlyExit over the process's standard output and standard error.
int EndBeforeDialogue(const EarlyExit& exit, std::string_view program);

}  // namespace consoleio

#endif  // CONSOLEIO_USAGE_H_
