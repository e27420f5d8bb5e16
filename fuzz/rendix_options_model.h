// What rendix must make of its command line, worked out from the typed
// words by the fuzz model's own reading (command_line_model.h) and its own
// order of checks. The values are read in the prompts' number syntax
// (consoleio::ParseReal and ParseInteger, fuzzed on their own).
//
// Two spellings are read both ways, so either reading passes: a word of "-"
// and a digit or a point (an option letter, or a negative operand), and an
// operand with a decimal comma (no number, or the number with a point).
#ifndef FUZZ_RENDIX_OPTIONS_MODEL_H_
#define FUZZ_RENDIX_OPTIONS_MODEL_H_

#include <span>
#include <string_view>
#include <vector>

#include "rendix/investment_inputs.h"

namespace fuzz {

// What a command line asks of rendix.
struct RendixOutcome {
  enum class Kind { kDialogue, kOneShot, kTable, kHelp, kVersion, kUsageError };
  Kind kind = Kind::kDialogue;
  rendix::InvestmentInputs inputs;  // for kOneShot
  std::string_view final_value;     // for kOneShot: as typed

  bool operator==(const RendixOutcome& other) const;
};

// Every outcome the model allows for `arguments` (without the program
// name): one, or one for each reading of the spellings above.
std::vector<RendixOutcome> ExpectedRendixOutcomes(
    std::span<const std::string_view> arguments);

}  // namespace fuzz

#endif  // FUZZ_RENDIX_OPTIONS_MODEL_H_
