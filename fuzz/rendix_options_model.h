// What rendix must make of its command line, worked out from the typed
// words by the fuzz model's own reading (command_line_model.h) and its own
// order of checks. The values are read in the prompts' number syntax
// (consoleio::ParseReal and ParseInteger, fuzzed on their own).
// An operand may have one decimal comma in place of the point.
#ifndef FUZZ_RENDIX_OPTIONS_MODEL_H_
#define FUZZ_RENDIX_OPTIONS_MODEL_H_

#include <span>
#include <string_view>

#include "rendix/investment_inputs.h"

namespace fuzz {

// What a command line asks of rendix.
struct RendixOutcome {
  enum class Kind { kDialogue, kOneShot, kTable, kHelp, kVersion, kUsageError };
  Kind kind = Kind::kDialogue;
  rendix::InvestmentInputs inputs;  // for kOneShot
  std::string_view final_value;     // for kOneShot: as typed
  bool patient = false;             // for kDialogue: -g

  bool operator==(const RendixOutcome& other) const;
};

// The model's outcome for `arguments` (without the program name).
RendixOutcome ExpectedRendixOutcome(
    std::span<const std::string_view> arguments);

}  // namespace fuzz

#endif  // FUZZ_RENDIX_OPTIONS_MODEL_H_
