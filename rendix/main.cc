// rendix: the internal rate of return of one payment in and one payment back.
// Without arguments the dialogue; with three operands one rate; with
// --tabelle a table from standard input (rendix/command_line.h).
#include <variant>

#include "consoleio/program.h"
#include "consoleio/usage.h"
#include "rendix/calculator_dialogue.h"
#include "rendix/command_line.h"
#include "rendix/one_shot.h"
#include "rendix/table_mode.h"

namespace {

// Runs what the command line asked for; `argv0` names the program in a
// failure report.
struct Runner {
  const char* argv0;

  int operator()(const rendix::DialogueRun& run) const {
    return consoleio::RunProgram(argv0, [&run](consoleio::Console& console) {
      rendix::RunCalculatorDialogue(console, {.patient = run.patient});
    });
  }
  int operator()(const rendix::OneShotRun& run) const {
    return rendix::RunOneShot(argv0, run);
  }
  int operator()(const rendix::TableRun& /*run*/) const {
    return rendix::RunTable(argv0);
  }
};

int Start(int argc, char** argv) {
  return consoleio::RunCommandLine(
      argc, argv, rendix::kProgramName, rendix::ParseCommandLine,
      [&](const rendix::CalculatorSettings& settings) {
        return std::visit(Runner{argc > 0 ? argv[0] : nullptr}, settings);
      });
}

}  // namespace

int main(int argc, char** argv) {
  return consoleio::RunMain(argc, argv, Start);
}
