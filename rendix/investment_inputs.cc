/*
 * Turns three texts into numbers through one helper for both reals, which takes an exclusive lower
 * bound. The parsed sum becomes that bound for the final value, so it has to be read first.
 */
#include "rendix/investment_inputs.h"

#include <optional>

#include "consoleio/number_syntax.h"

namespace rendix {

namespace {

// A real above `floor`, or why there is none.
std::optional<InputFault> ReadRealAbove(std::string_view text, double floor,
                                        double& value) {
  consoleio::RealParse parse = consoleio::ParseReal(text);
  if (parse.status == consoleio::RealStatus::kInvalid) {
    return InputFault::kNoNumber;
  }
  if (parse.status == consoleio::RealStatus::kOverflow) {
    return InputFault::kOutOfRange;
  }
  // Negated so that a NaN, for which every comparison is false, would be refused too; a value
  // equal to the floor also fails.
  if (!(parse.value > floor)) return InputFault::kOutsideCondition;
  value = parse.value;
  return std::nullopt;
}

InputProblem Problem(InputName name, InputFault fault) {
  return {.name = name, .fault = fault};
}

}  // namespace

InputCheck CheckInputs(std::string_view sum, std::string_view term,
                       std::string_view final_value) {
  InvestmentInputs inputs;
  if (std::optional<InputFault> fault =
          ReadRealAbove(sum, 0, inputs.investment)) {
    return Problem(InputName::kSum, *fault);
  }
  std::optional<std::int32_t> years = consoleio::ParseInteger(term);
  if (!years) {
    // An empty result does not say why, so the syntax is checked separately: 3000000000 is well
    // formed but exceeds 32 bits, giving kOutOfRange.
    return Problem(InputName::kTerm, consoleio::IsIntegerSyntax(term)
                                         ? InputFault::kOutOfRange
                                         : InputFault::kNoNumber);
  }
  if (*years < 1)
    return Problem(InputName::kTerm, InputFault::kOutsideCondition);
  inputs.years = *years;
  // With a sum of 1000, a final value of 1000 gives kOutsideCondition.
  if (std::optional<InputFault> fault = ReadRealAbove(
          final_value, inputs.investment, inputs.expected_value)) {
    return Problem(InputName::kFinalValue, *fault);
  }
  return inputs;
}

}  // namespace rendix
