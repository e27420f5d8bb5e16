// numbrill: an arithmetic trainer at the console.
#include "consoleio/console.h"
#include "consoleio/program.h"
#include "consoleio/usage.h"
#include "numbrill/clock.h"
#include "numbrill/command_line.h"
#include "numbrill/random_source.h"
#include "numbrill/training_dialogue.h"

namespace {

int Train(int argc, char** argv, const numbrill::TrainingSettings& settings) {
  // Seeded before anything is written, once per run.
  numbrill::SeededSource random(settings.seed ? *settings.seed
                                              : numbrill::SeedFromClock());
  numbrill::MonotonicClock clock;
  return consoleio::RunProgram(
      argc > 0 ? argv[0] : nullptr, [&](consoleio::Console& console) {
        numbrill::TrainingDialogue(console, random, settings, clock);
      });
}

int Start(int argc, char** argv) {
  return consoleio::RunCommandLine(
      argc, argv, numbrill::kProgramName, numbrill::ParseCommandLine,
      [&](const numbrill::TrainingSettings& settings) {
        return Train(argc, argv, settings);
      });
}

}  // namespace

int main(int argc, char** argv) {
  return consoleio::RunMain(argc, argv, Start);
}
