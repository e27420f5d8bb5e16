// rendix's command line: no argument for the dialogue, three operands
// SUMME LAUFZEIT ENDWERT for one rate, -t/--tabelle for a table on standard
// input, -h/--help and -V/--version. Pure: the arguments in, the run they
// ask for (or what to write instead of it) out.
#ifndef RENDIX_COMMAND_LINE_H_
#define RENDIX_COMMAND_LINE_H_

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "consoleio/usage.h"
#include "rendix/one_shot.h"

namespace rendix {

// The name in usage errors, problems and --version, whatever the file is
// called.
inline constexpr std::string_view kProgramName = "rendix";

// The dialogue, as without any argument.
struct DialogueRun {
  // -g: a token that is no number is asked for again.
  bool patient = false;
};

// Rows from standard input, each written back with its rate.
struct TableRun {};

// The run a command line asks for; a one-shot run is OneShotRun
// (rendix/one_shot.h).
using CalculatorSettings = std::variant<DialogueRun, OneShotRun, TableRun>;

// The text of --help, whole CR LF lines.
std::string HelpText();

// Reads `arguments` (without the program name) into the run, or into the
// help, the version or a usage error.
consoleio::CommandLineReading<CalculatorSettings> ParseCommandLine(
    std::span<const std::string_view> arguments);

}  // namespace rendix

#endif  // RENDIX_COMMAND_LINE_H_
