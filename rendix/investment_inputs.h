// The three values of an investment given as text (on the command line or in
// a row of a table), checked as the dialogue checks what is typed: the
// console's number syntax, then a sum above 0, a term of at least 1 and a
// final value above the sum. The checks are made in that order and the first
// value that fails is named. Pure.
#ifndef RENDIX_INVESTMENT_INPUTS_H_
#define RENDIX_INVESTMENT_INPUTS_H_

#include <cstdint>
#include <string_view>

#include "consoleio/problem.h"

namespace rendix {

// The inputs of the rate search, as the dialogue accepts them.
struct InvestmentInputs {
  double investment = 0;
  std::int32_t years = 0;
  double expected_value = 0;
};

// The three values, in the order in which they are given and checked.
enum class InputName { kSum, kTerm, kFinalValue };

// Why a value is not accepted.
enum class InputFault {
  kNoNumber,          // breaks the number syntax (a real, or an integer term)
  kOutOfRange,        // a real beyond the largest double, a term beyond 32 bits
  kOutsideCondition,  // a number the dialogue would ask for again
};

// The first value that is not accepted, and why.
struct InputProblem {
  InputName name;
  InputFault fault;
};

// The outcome of CheckInputs: the inputs, or the problem.
using InputCheck = consoleio::OrProblem<InvestmentInputs, InputProblem>;

// Reads `sum` and `final_value` as real tokens and `term` as an integer
// token, each text whole (a token with blanks in it is no number).
InputCheck CheckInputs(std::string_view sum, std::string_view term,
                       std::string_view final_value);

}  // namespace rendix

#endif  // RENDIX_INVESTMENT_INPUTS_H_
