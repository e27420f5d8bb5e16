// The whole dialogue of one numbrill run: greeting, level menu, the level
// read until it is 1, 2 or 3, the tasks of kinds drawn at random within the
// level's range, the score, and the wait for Enter. The settings of the
// command line change what is asked (a level, a range or the times tables
// in place of the menu, and more); without them it is the run of ten tasks.
#ifndef NUMBRILL_TRAINING_DIALOGUE_H_
#define NUMBRILL_TRAINING_DIALOGUE_H_

#include <optional>

#include "consoleio/console.h"
#include "numbrill/answer_record.h"
#include "numbrill/clock.h"
#include "numbrill/random_source.h"
#include "numbrill/tasks.h"
#include "numbrill/training_settings.h"

namespace numbrill {

// The rules of the run's tasks when the settings fix them: a level, a range
// or the times tables, with the right operand. Empty when the menu is to
// ask for the level.
std::optional<TaskRules> FixedTaskRules(const TrainingSettings& settings);

// Runs the dialogue to its end. Input that is no number (unless the
// settings are patient, which ask for it again), and the end of input
// before a valid level, raise consoleio::ConsoleError for the entry point
// to report; the end of input during the tasks reads 0 as answers and
// ends the repeats. `random` should be seeded before anything is written;
// `clock` is read only when the settings ask for the time or there is a
// `record`, which gets a row for every answered task. Requires settings
// within the bounds that training_settings.h states.
void TrainingDialogue(consoleio::Console& console, RandomSource& random,
                      const TrainingSettings& settings, Clock& clock,
                      AnswerRecord* record = nullptr);

// The run without arguments: TrainingDialogue with the default settings.
// For the tests that pin the designed dialogue; the entry point passes its
// settings and clock to the routine above.
void TrainingDialogue(consoleio::Console& console, RandomSource& random);

}  // namespace numbrill

#endif  // NUMBRILL_TRAINING_DIALOGUE_H_
