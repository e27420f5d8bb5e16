// rendix with its three values on the command line (SUMME LAUFZEIT ENDWERT):
// no dialogue, the rate alone on standard output.
//
// The operands are checked as the dialogue checks what is typed; a value it
// would ask for again is a usage error here, named in a German problem text.
// A final value so far above the sum that the rate search has no bound is a
// failure of the run, not of its use.
#ifndef RENDIX_ONE_SHOT_H_
#define RENDIX_ONE_SHOT_H_

#include <optional>
#include <string>
#include <string_view>

#include "consoleio/console.h"
#include "rendix/investment_inputs.h"

namespace rendix {

// The operands read, or the problem for the usage error's line, such as
// "Laufzeit muss mindestens 1 sein: 0".
struct OperandCheck {
  std::optional<InvestmentInputs> inputs;
  std::string problem;
};

OperandCheck CheckOperands(std::string_view sum, std::string_view term,
                           std::string_view final_value);

// The problem text for a final value beyond the search's 64-bit bound.
std::string BoundProblem(std::string_view final_value);

// Writes the rate with one decimal and no padding ("25.9"), then a line
// end.
void WriteRateLine(consoleio::Console& console, double percent);

}  // namespace rendix

#endif  // RENDIX_ONE_SHOT_H_
