#include "rendix/one_shot.h"

#include <algorithm>
#include <string>

#include "consoleio/program.h"
#include "consoleio/usage.h"
#include "rendix/command_line.h"
#include "rendix/rate_search.h"
#include "rendix/rate_text.h"

namespace rendix {

namespace {

// The problem for each value and fault, in Windows-1252, indexed by
// InputName and InputFault.
constexpr std::string_view kProblems[3][3] = {
    {"Summe ist keine Zahl", "Summe liegt au\337erhalb des Zahlenbereichs",
     "Summe muss gr\366\337er als 0 sein"},
    {"Laufzeit ist keine ganze Zahl",
     "Laufzeit liegt au\337erhalb des Zahlenbereichs",
     "Laufzeit muss mindestens 1 sein"},
    {"Endwert ist keine Zahl", "Endwert liegt au\337erhalb des Zahlenbereichs",
     "Endwert muss gr\366\337er als die Summe sein"},
};
static_assert(static_cast<int>(InputName::kFinalValue) == 2 &&
              static_cast<int>(InputFault::kOutsideCondition) == 2);

// `operand` with its decimal comma as the console's point, where it has a
// comma and no point: German users type 1000,50. An operand with two marks
// keeps them, and is no number.
std::string WithDecimalPoint(std::string_view operand) {
  std::string text(operand);
  if (std::count(text.begin(), text.end(), ',') == 1 &&
      text.find('.') == std::string::npos) {
    std::replace(text.begin(), text.end(), ',', '.');
  }
  return text;
}

// A failed run, as after a failure report: the command line itself was
// good.
constexpr int kBoundExitCode = 1;

}  // namespace

consoleio::OrProblem<OneShotRun> ReadOneShot(std::string_view sum,
                                             std::string_view term,
                                             std::string_view final_value) {
  InputCheck check = CheckInputs(WithDecimalPoint(sum), WithDecimalPoint(term),
                                 WithDecimalPoint(final_value));
  if (auto* inputs = std::get_if<InvestmentInputs>(&check)) {
    return OneShotRun{.inputs = *inputs,
                      .final_value_text = std::string(final_value)};
  }
  const std::string_view operands[] = {sum, term, final_value};
  const InputProblem& problem = std::get<InputProblem>(check);
  return consoleio::Problem{
      .text = std::string(kProblems[static_cast<int>(problem.name)]
                                   [static_cast<int>(problem.fault)]),
      .subject = std::string(operands[static_cast<int>(problem.name)])};
}

consoleio::Problem BoundProblem(std::string_view final_value) {
  return {.text = "Endwert zu gro\337 f\374r die Zinssuche",
          .subject = std::string(final_value)};
}

void WriteRateLine(consoleio::Console& console, double percent) {
  console.WriteLine(RateText(percent));
}

int RunOneShot(const char* argv0, const OneShotRun& run) {
  const InvestmentInputs& in = run.inputs;
  const RateSearchResult rate =
      SearchRate(in.investment, in.years, in.expected_value);
  if (rate.bound_too_large) {
    return consoleio::EndWithProblem(
        kProgramName, BoundProblem(run.final_value_text), kBoundExitCode);
  }
  return consoleio::RunProgram(argv0, [&rate](consoleio::Console& console) {
    WriteRateLine(console, rate.percent);
  });
}

}  // namespace rendix
