// numbrill: an arithmetic trainer at the console.
#include "consoleio/console.h"
#include "consoleio/program.h"
#include "numbrill/random_source.h"
#include "numbrill/training_dialogue.h"

int main(int argc, char** argv) {
  // Seeded before anything is written, once per run.
  numbrill::SeededSource random(numbrill::SeedFromClock());
  return consoleio::RunProgram(argc > 0 ? argv[0] : nullptr,
                               [&](consoleio::Console& console) {
                                 numbrill::TrainingDialogue(console, random);
                               });
}
