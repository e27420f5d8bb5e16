// rendix with its three values on the command line (SUMME LAUFZEIT ENDWERT):
// no dialogue, the rate alone on standard output.
//
// The operands are checked as the dialogue checks what is typed; a value it
// would ask for again is a usage error here, naming the operand. A final
// value so far above the sum that the rate search has no bound is a failure
// of the run, not of its use: one line on standard error, exit code 1.
#ifndef RENDIX_ONE_SHOT_H_
#define RENDIX_ONE_SHOT_H_

#include <string>
#include <string_view>
#include <variant>

#include "consoleio/console.h"
#include "consoleio/options.h"
#include "rendix/investment_inputs.h"

namespace rendix {

// The operands' values, or the usage error for the first one that fails,
// such as "Laufzeit muss mindestens 1 sein" with the subject "0".
std::variant<InvestmentInputs, consoleio::UsageError> CheckOperands(
    std::string_view sum, std::string_view term, std::string_view final_value);

// The problem of a final value beyond the search's 64-bit bound, written
// on standard error as consoleio::ProblemLine writes it.
consoleio::UsageError BoundProblem(std::string_view final_value);

// Writes the rate with one decimal and no padding ("25.9"), then a line
// end.
void WriteRateLine(consoleio::Console& console, double percent);

}  // namespace rendix

#endif  // RENDIX_ONE_SHOT_H_
