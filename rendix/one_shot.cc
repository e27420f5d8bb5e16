#include "rendix/one_shot.h"

#include "consoleio/windows_1252.h"
#include "rendix/rate_text.h"

namespace rendix {

namespace {

// What is wrong with a value (Windows-1252); its word goes before it.
std::string_view FaultText(InputName name, InputFault fault) {
  switch (fault) {
    case InputFault::kNoNumber:
      return name == InputName::kTerm ? " ist keine ganze Zahl"
                                      : " ist keine Zahl";
    case InputFault::kBeyondDoubleRange:
      return " liegt au\337erhalb des Zahlenbereichs";
    case InputFault::kOutsideCondition:
      switch (name) {
        case InputName::kSum:
          return " muss gr\366\337er als 0 sein";
        case InputName::kTerm:
          return " muss mindestens 1 sein";
        case InputName::kFinalValue:
          return " muss gr\366\337er als die Summe sein";
      }
  }
  return {};
}

}  // namespace

std::variant<InvestmentInputs, consoleio::UsageError> CheckOperands(
    std::string_view sum, std::string_view term, std::string_view final_value) {
  InputCheck check = CheckInputs(sum, term, final_value);
  if (auto* inputs = std::get_if<InvestmentInputs>(&check)) return *inputs;
  const std::string_view operands[] = {sum, term, final_value};
  const InputProblem& problem = std::get<InputProblem>(check);
  return consoleio::UsageError{
      .problem = std::string(InputWord(problem.name)) +
                 std::string(FaultText(problem.name, problem.fault)),
      .subject = std::string(operands[static_cast<int>(problem.name)])};
}

std::string BoundProblemLine(std::string_view final_value, bool utf8) {
  const std::string_view problem = "Endwert zu gro\337 f\374r die Zinssuche";
  std::string line = "rendix: ";
  line += utf8 ? consoleio::Utf8FromWindows1252(problem) : std::string(problem);
  line += ": ";
  line += final_value;
  line += "\r\n";
  return line;
}

void WriteRateLine(consoleio::Console& console, double percent) {
  console.WriteLine(RateText(percent));
}

}  // namespace rendix
