// The command line, read the GNU way: short options ("-s 3", "-s3", bundled
// flags "-wz", "-ws3"), long options ("--stufe=3", "--stufe 3"), "--" to end
// the options, and operands anywhere among them. A long name must be given
// in full; there are no abbreviations. A lone "-" is an operand, and so is
// an argument of "-" and a digit or a point ("-500", "-.5"): a negative
// number, as no short option is a digit or a point.
//
// ParseArguments is pure: it knows nothing of a program's values, only of
// its table of options, and nothing of how many operands a program takes.
// What a value means, and how many operands there may be, is the program's
// business.
#ifndef CONSOLEIO_OPTIONS_H_
#define CONSOLEIO_OPTIONS_H_

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "consoleio/problem.h"

namespace consoleio {

// One option a program knows. At least one of the two names is given.
struct KnownOption {
  int id;                      // the program's own name for it (its enum)
  char short_name;             // '\0' when there is no short form
  std::string_view long_name;  // without "--"; empty when there is none
  bool takes_value;            // a value is required; else it is a flag
};

// One option as it was given, in the order of the command line.
struct OptionUse {
  int id;                  // the KnownOption's id
  std::string_view value;  // empty for a flag
};

// A command line that follows the table.
struct CommandLine {
  std::vector<OptionUse> options;
  std::vector<std::string_view> operands;
};

// The two options every program has, with their universal names, under the
// program's ids for them.
constexpr KnownOption HelpOption(int id) { return {id, 'h', "help", false}; }
constexpr KnownOption VersionOption(int id) {
  return {id, 'V', "version", false};
}

// Whether `table` can be read by: it holds each id from 0 to id_count - 1
// exactly once, every option has a name, no short name is a digit or a
// point (those start negative numbers), and no name is given twice. For a
// static_assert over a program's table, so that an option added to the enum
// or the table alone does not compile.
constexpr bool IsOptionTable(std::span<const KnownOption> table, int id_count) {
  if (table.size() != static_cast<std::size_t>(id_count)) return false;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const KnownOption& option = table[i];
    if (option.id < 0 || option.id >= id_count) return false;
    if (option.short_name == '\0' && option.long_name.empty()) return false;
    if ((option.short_name >= '0' && option.short_name <= '9') ||
        option.short_name == '.') {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      const KnownOption& earlier = table[j];
      if (earlier.id == option.id) return false;
      if (option.short_name != '\0' &&
          earlier.short_name == option.short_name) {
        return false;
      }
      if (!option.long_name.empty() && earlier.long_name == option.long_name) {
        return false;
      }
    }
  }
  return true;
}

// Whether the option `id` was given at least once.
bool Given(const CommandLine& line, int id);

// The options of `line` with only the last use of each id, in the order of
// the command line: an option given again counts with its last value.
std::vector<OptionUse> LastUses(const CommandLine& line);

// Reads `arguments` (without the program name) by the table `known`. An
// option not in the table, a missing value and a value given to a flag
// ("--wiederholen=ja") are usage errors; the first one found is returned.
// The views in the result point into `arguments`.
OrProblem<CommandLine> ParseArguments(
    std::span<const std::string_view> arguments,
    std::span<const KnownOption> known);

// The usage error of an operand beyond those a program takes.
Problem SurplusOperand(std::string_view operand);

// The arguments of main after the program name, as views of argv.
std::vector<std::string_view> ArgumentsOf(int argc, char** argv);

}  // namespace consoleio

#endif  // CONSOLEIO_OPTIONS_H_
