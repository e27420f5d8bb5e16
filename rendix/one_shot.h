// rendix with its three values on the command line (SUMME LAUFZEIT ENDWERT):
// no dialogue, the rate alone on standard output.
//
// The operands are checked as the dialogue checks what is typed, except that
// an operand may take a decimal comma instead of the point (1000,50; one
// mark per operand); a value the dialogue would ask for again is a usage
// error here, naming the operand as typed. A final
// value so far above the sum that the rate search has no bound is a problem
// of the run, not of its use: one line on standard error, exit code 1.
#ifndef RENDIX_ONE_SHOT_H_
#define RENDIX_ONE_SHOT_H_

#include <string>
#include <string_view>

#include "consoleio/console.h"
#include "consoleio/problem.h"
#include "rendix/investment_inputs.h"

namespace rendix {

// One rate from the operands.
struct OneShotRun {
  InvestmentInputs inputs;       // the operands' values
  std::string final_value_text;  // the final value as typed, for the problem
};

// The run of the operands, or the usage error for the first one that fails,
// such as "Laufzeit muss mindestens 1 sein" with the subject "0".
consoleio::OrProblem<OneShotRun> ReadOneShot(std::string_view sum,
                                             std::string_view term,
                                             std::string_view final_value);

// The problem of a final value beyond the search's 64-bit bound, written
// on standard error as consoleio::ProblemLine writes it.
consoleio::Problem BoundProblem(std::string_view final_value);

// Writes the rate with one decimal and no padding ("25.9"), then a line
// end.
void WriteRateLine(consoleio::Console& console, double percent);

// Searches the rate of `run` and writes it on standard output, or the bound
// problem on standard error. `argv0` names the program in a failure report.
// Returns the exit code.
int RunOneShot(const char* argv0, const OneShotRun& run);

}  // namespace rendix

#endif  // RENDIX_ONE_SHOT_H_
