// rendix: the internal rate of return of one payment in and one payment back.
// Without arguments the dialogue; with three operands one rate; with
// --tabelle a table from standard input (rendix/command_line.h).
#include <string_view>
#include <variant>
#include <vector>

#include "consoleio/options.h"
#include "consoleio/program.h"
#include "consoleio/usage.h"
#include "rendix/calculator_dialogue.h"
#include "rendix/command_line.h"
#include "rendix/one_shot.h"
#include "rendix/rate_search.h"
#include "rendix/table_mode.h"

namespace {

int RunOneShot(const char* argv0, const rendix::RendixSettings& settings) {
  const rendix::InvestmentInputs& in = settings.inputs;
  const rendix::RateSearchResult rate =
      rendix::SearchRate(in.investment, in.years, in.expected_value);
  if (rate.bound_too_large) {
    return consoleio::EndWithProblem(
        "rendix", rendix::BoundProblem(settings.final_value_operand), 1);
  }
  return consoleio::RunProgram(argv0, [&rate](consoleio::Console& console) {
    rendix::WriteRateLine(console, rate.percent);
  });
}

int Calculate(int argc, char** argv) {
  const char* argv0 = argc > 0 ? argv[0] : nullptr;
  const std::vector<std::string_view> arguments =
      consoleio::ArgumentsOf(argc, argv);
  const auto parsed = rendix::ParseCommandLine(arguments);
  const auto* settings = std::get_if<rendix::RendixSettings>(&parsed);
  if (settings == nullptr) {
    return consoleio::EndBeforeDialogue(
        *std::get_if<consoleio::EarlyExit>(&parsed), "rendix");
  }
  switch (settings->mode) {
    case rendix::RunMode::kOneShot:
      return RunOneShot(argv0, *settings);
    case rendix::RunMode::kTable:
      return rendix::RunTable(argv0);
    case rendix::RunMode::kDialogue:
      break;
  }
  return consoleio::RunProgram(argv0, rendix::CalculatorDialogue);
}

}  // namespace

int main(int argc, char** argv) {
  return consoleio::RunMain(argc, argv, Calculate);
}
