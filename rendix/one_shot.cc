#include "rendix/one_shot.h"

#include "rendix/rate_text.h"

namespace rendix {

namespace {

// What is wrong with a value, by its name and fault; the operand follows.
std::string_view FaultText(InputName name, InputFault fault) {
  switch (fault) {
    case InputFault::kNoNumber:
      return name == InputName::kTerm ? " ist keine ganze Zahl"
                                      : " ist keine Zahl";
    case InputFault::kBeyondDoubleRange:
      return " liegt ausserhalb des Zahlenbereichs";
    case InputFault::kOutsideCondition:
      switch (name) {
        case InputName::kSum:
          return " muss groesser als 0 sein";
        case InputName::kTerm:
          return " muss mindestens 1 sein";
        case InputName::kFinalValue:
          return " muss groesser als die Summe sein";
      }
  }
  return {};
}

}  // namespace

OperandCheck CheckOperands(std::string_view sum, std::string_view term,
                           std::string_view final_value) {
  InputCheck check = CheckInputs(sum, term, final_value);
  if (check.inputs) return {.inputs = check.inputs, .problem = {}};
  const std::string_view operands[] = {sum, term, final_value};
  const InputProblem& problem = check.problem;
  std::string text(InputWord(problem.name));
  text += FaultText(problem.name, problem.fault);
  text += ": ";
  text += operands[static_cast<int>(problem.name)];
  return {.inputs = std::nullopt, .problem = text};
}

std::string BoundProblem(std::string_view final_value) {
  return "Endwert zu gross fuer die Zinssuche: " + std::string(final_value);
}

void WriteRateLine(consoleio::Console& console, double percent) {
  console.WriteText(RateText(percent));
  console.WriteLineEnd();
}

}  // namespace rendix
