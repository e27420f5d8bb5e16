// numbrill: an arithmetic trainer at the console.
#include <string_view>
#include <variant>
#include <vector>

#include "consoleio/console.h"
#include "consoleio/options.h"
#include "consoleio/program.h"
#include "consoleio/usage.h"
#include "numbrill/clock.h"
#include "numbrill/command_line.h"
#include "numbrill/random_source.h"
#include "numbrill/training_dialogue.h"

namespace {

int Train(int argc, char** argv) {
  const std::vector<std::string_view> arguments =
      consoleio::ArgumentsOf(argc, argv);
  const auto read = numbrill::ReadCommandLine(arguments);
  const auto* settings = std::get_if<numbrill::TrainingSettings>(&read);
  if (settings == nullptr) {
    return consoleio::EndBeforeDialogue(
        *std::get_if<consoleio::EarlyExit>(&read), numbrill::kProgramName);
  }
  // Seeded before anything is written, once per run.
  numbrill::SeededSource random(settings->seed ? *settings->seed
                                               : numbrill::SeedFromClock());
  numbrill::MonotonicClock clock;
  return consoleio::RunProgram(
      argc > 0 ? argv[0] : nullptr, [&](consoleio::Console& console) {
        numbrill::TrainingDialogue(console, random, *settings, clock);
      });
}

}  // namespace

int main(int argc, char** argv) {
  return consoleio::RunMain(argc, argv, Train);
}
