// The worksheet (-a): the tasks a dialogue would pose, on paper. The text,
// CR LF lines of ASCII, in this order:
//  - the head: "Name:" and "Datum:" with lines to fill in, then the line
//    "Aufgaben von: numbrill ..." with the options and the start value that
//    pose the same tasks on the screen;
//  - an empty line, then the tasks, numbered, row by row in as many columns
//    as fit 80 characters, each "12) 7 * 8 = ______" with a line to write
//    the answer on; an empty line after each row, room for the hand;
//  - a form feed, at the start of the next line;
//  - "Loesungen" (umlauts as two letters, as in all of the programs' own
//    texts), the head's second line again, an empty line, and the same
//    tasks in the same places with their results: "12) 7 * 8 = 56".
// The "=" of a column's tasks stand one below the other.
#ifndef NUMBRILL_WORKSHEET_H_
#define NUMBRILL_WORKSHEET_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "consoleio/console.h"
#include "numbrill/random_source.h"
#include "numbrill/tasks.h"
#include "numbrill/training_settings.h"

namespace numbrill {

// The width every line of tasks fits in.
inline constexpr std::size_t kSheetWidth = 80;

// The sheet of `tasks`, in their order; `run_line` is the command line that
// poses them ("numbrill -s 2 --startwert=7"). Requires at least one task.
std::string WorksheetText(std::span<const Task> tasks,
                          std::string_view run_line);

// The tasks that the dialogue with `settings` poses, in its order and with
// its draws: per task the kind, then the numbers. Requires settings that
// fix the rules (FixedTaskRules): a level, a range or the times tables.
std::vector<Task> DrawRunTasks(RandomSource& random,
                               const TrainingSettings& settings);

// The options that pose the same tasks in the dialogue, with `seed` as the
// start value: "numbrill -s 2 -n 10 -r +- -k 7 --startwert=7", with
// "-b -20:20" or "-e" in place of "-s 2" for a range or the times tables.
// The kinds are written with "x" and ":", which no shell takes for its own.
// Requires settings that fix the rules.
std::string RunLine(const TrainingSettings& settings, std::uint64_t seed);

// Writes the sheet of the run that `settings` and `random`, seeded with
// `seed`, would pose. Requires settings that fix the rules.
void WriteWorksheet(consoleio::Console& console, RandomSource& random,
                    const TrainingSettings& settings, std::uint64_t seed);

}  // namespace numbrill

#endif  // NUMBRILL_WORKSHEET_H_
