// rendix's command line: no argument for the dialogue, three operands
// SUMME LAUFZEIT ENDWERT for one rate, -t/--tabelle for a table on standard
// input, -h/--help and -V/--version. Pure: the arguments in, the settings of
// the run or what to write instead of it out.
#ifndef RENDIX_COMMAND_LINE_H_
#define RENDIX_COMMAND_LINE_H_

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "consoleio/usage.h"
#include "rendix/investment_inputs.h"

namespace rendix {

enum class RunMode {
  kDialogue,  // the dialogue, as without any argument
  kOneShot,   // one rate from the operands
  kTable,     // rows from standard input, each with its rate
};

// What a run does.
struct RendixSettings {
  RunMode mode = RunMode::kDialogue;
  InvestmentInputs inputs;          // kOneShot: the operands' values
  std::string final_value_operand;  // kOneShot: as typed, for messages
};

// The settings, or the help, version or usage error to write instead.
std::variant<RendixSettings, consoleio::EarlyExit> ParseCommandLine(
    std::span<const std::string_view> arguments);

// The German text of --help, CR LF lines.
std::string HelpText();

}  // namespace rendix

#endif  // RENDIX_COMMAND_LINE_H_
