// numbrill's command line: its options, their values and its help text.
// Pure: the arguments in, the settings of the run (or what to write instead
// of a dialogue) out.
//
// -s, -n and -k take an integer as the prompts read one (an optional sign,
// leading zeros, or the hexadecimal forms "$1F", "0x1F", "x1F"); --startwert
// takes decimal digits alone. An option given again counts with its last
// value alone, whatever the earlier ones were. --help and --version win over
// every other option and over operands, once the command line parses.
#ifndef NUMBRILL_COMMAND_LINE_H_
#define NUMBRILL_COMMAND_LINE_H_

#include <span>
#include <string>
#include <string_view>

#include "consoleio/usage.h"
#include "numbrill/training_settings.h"

namespace numbrill {

// The name in usage errors and --version, whatever the file is called.
inline constexpr std::string_view kProgramName = "numbrill";

// The text of --help, whole CR LF lines.
std::string HelpText();

// Reads `arguments` (without the program name) into the run's settings, or
// into the help, the version or a usage error.
consoleio::CommandLineReading<TrainingSettings> ParseCommandLine(
    std::span<const std::string_view> arguments);

}  // namespace numbrill

#endif  // NUMBRILL_COMMAND_LINE_H_
