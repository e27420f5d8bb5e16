// The whole dialogue of one numbrill run: greeting, level menu, the level
// read until it is 1, 2 or 3, ten tasks of kinds drawn at random within the
// level's range, the score, and the wait for Enter.
#ifndef NUMBRILL_TRAINING_DIALOGUE_H_
#define NUMBRILL_TRAINING_DIALOGUE_H_

#include "consoleio/console.h"
#include "numbrill/random_source.h"

namespace numbrill {

// Runs the dialogue to its end. Input that is no number, and the end of
// input before a valid level, raise consoleio::ConsoleError for the entry
// point to report; the end of input during the tasks reads 0 as answers.
// `random` should be seeded before anything is written.
void TrainingDialogue(consoleio::Console& console, RandomSource& random);

}  // namespace numbrill

#endif  // NUMBRILL_TRAINING_DIALOGUE_H_
