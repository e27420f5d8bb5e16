// numbrill's dialogue read back from what it wrote: each task's header,
// prompt and verdict, the repeats and the closing lines, held to the
// settings of the run by the fuzz model's own arithmetic and bounds.
//
// What is checked: the tasks are numbered 1, 2, ... and are of the chosen
// kinds; each task's numbers and result lie in one level's range (the
// level of -s, or one level for the whole run from the menu, holding -k;
// the range of -b; the times tables' 1 to 10 of -e, with no remainder);
// with -k the right number is -k; a wrong answer shows the right result;
// with -g an answer that was no number brings the same prompt again; the
// repeats ask the missed tasks in order, round after round; and a run
// that ended normally closes with the score of the first round ("Von 1
// Aufgabe" for one task), the number of repeats with -w, and with -z the
// time and the time per task.
#ifndef FUZZ_TRAINING_TRANSCRIPT_H_
#define FUZZ_TRAINING_TRANSCRIPT_H_

#include <cstdint>
#include <string_view>

#include "numbrill/training_settings.h"

namespace fuzz {

// Checks `dialogue`, the output of a run with `settings` before any
// failure report; `complete` when the run ended normally. `elapsed_ms` is
// the time the run's clock moved from its first reading to its last.
// Fails the fuzz run at the first departure.
void CheckTrainingTranscript(std::string_view dialogue,
                             const numbrill::TrainingSettings& settings,
                             bool complete, std::int64_t elapsed_ms);

}  // namespace fuzz

#endif  // FUZZ_TRAINING_TRANSCRIPT_H_
