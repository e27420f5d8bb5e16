// The command line, read the GNU way: short options ("-s 3", "-s3", bundled
// flags "-wz", "-ws3"), long options ("--stufe=3", "--stufe 3"), "--" to end
// the options, and operands anywhere among them. A long name must be given
// in full; there are no abbreviations. A lone "-" is an operand.
//
// ParseArguments is pure: it knows nothing of a program's values, only of
// its table of options. What a value means is the program's business.
#ifndef CONSOLEIO_OPTIONS_H_
#define CONSOLEIO_OPTIONS_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace consoleio {

// One option a program knows. At least one of the two names is given.
struct KnownOption {
  char short_name;             // '\0' when there is no short form
  std::string_view long_name;  // without "--"; empty when there is none
  bool takes_value;            // a value is required; else it is a flag
};

// One option as it was given, in the order of the command line.
struct OptionUse {
  std::size_t option;      // index of the option in the program's table
  std::string_view value;  // empty for a flag
};

// A command line that follows the table.
struct CommandLine {
  std::vector<OptionUse> options;
  std::vector<std::string_view> operands;
};

// Why a command line cannot be run. `problem` is the program's own text,
// Windows-1252; `subject` is what the user typed, kept byte for byte, and
// shown after the problem and ": " when there is one.
struct UsageError {
  std::string problem;
  std::optional<std::string> subject;

  bool operator==(const UsageError&) const = default;
};

// The two options every program has, with their universal names.
inline constexpr KnownOption kHelpOption{'h', "help", false};
inline constexpr KnownOption kVersionOption{'V', "version", false};

// Whether the option at index `option` of the table was given at least once.
bool Given(const CommandLine& line, std::size_t option);

// Reads `arguments` (without the program name) by the table `known`. An
// option not in the table, a missing value, a value given to a flag
// ("--wiederholen=ja") and operands beyond `max_operands` are usage errors;
// the first one found is returned. The views in the result point into
// `arguments`.
std::variant<CommandLine, UsageError> ParseArguments(
    std::span<const std::string_view> arguments,
    std::span<const KnownOption> known, std::size_t max_operands);

// The arguments of main after the program name, as views of argv.
std::vector<std::string_view> ArgumentsOf(int argc, char** argv);

}  // namespace consoleio

#endif  // CONSOLEIO_OPTIONS_H_
