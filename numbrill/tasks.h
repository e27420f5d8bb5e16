// numbrill's tasks: how each is drawn, and the task routine that asks it.
//
// AskTask is the task routine of every kind: it completes the header line
// that the dialogue has begun ("Aufgabe n: ") with the word of its
// operation, draws the operands (DrawTask), prompts, reads the answer,
// writes the verdict and the hints, and returns the answer and whether it
// was right. Its output always ends with a line end. AskAgain does the same
// for a task drawn before, as the repeats need.
//
// In a range, every attempt draws the first operand, then the second:
// exactly two draws. A rejected attempt is discarded whole, so the next one
// draws both anew. With a fixed right operand an attempt draws the left one
// alone. The times tables draw the left factor (or the quotient) and the
// right factor (or the divisor) from 1 to 10 once, and take every pair.
#ifndef NUMBRILL_TASKS_H_
#define NUMBRILL_TASKS_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "consoleio/console.h"
#include "numbrill/levels.h"
#include "numbrill/operators.h"
#include "numbrill/random_source.h"

namespace numbrill {

// The line that asks for an input again, with its trailing blank; the
// prompt follows it.
inline constexpr std::string_view kAskAgain =
    "Bitte wiederholen Sie Ihre Eingabe: ";

// How a run's tasks get their numbers; the same for every task of the run.
struct TaskRules {
  // Operands and results lie here. Requires IsDrawableRange(range). Unused
  // with times_tables.
  Range range{0, 10};
  // Multiplication x * y with both factors in kTimesTableRange, and the
  // division (x * y) div y that undoes one, so that there is no remainder.
  // Requires that no other kind is asked.
  bool times_tables = false;
  // The right operand of every task: with times_tables the right factor
  // and the divisor. Requires it to lie in the range (in kTimesTableRange
  // with times_tables), and not to be 0 when division is asked.
  std::optional<std::int32_t> right_operand;
};

// One posed task: `x op y`, its result within the rules' range.
struct Task {
  Operator op;
  std::int32_t x;
  std::int32_t y;
};

// One uniform draw over the chosen kinds; with all four it is
// RandomBelow(4), draw i picking kAllOperators[i]. In a run's sequence of
// draws each task takes its kind first, then its numbers.
Operator DrawOperator(RandomSource& random, const OperatorChoice& choice);

// Draws the operands of `op` by its rule until the task keeps to `rules`.
Task DrawTask(RandomSource& random, Operator op, const TaskRules& rules);

// Told when a task's prompt first stands and when its answer is read, so
// that the dialogue can take the time; the two come in pairs.
class AnswerWatcher {
 public:
  virtual ~AnswerWatcher() = default;
  virtual void PromptShown() = 0;
  virtual void Answered() = 0;
};

// What the run asks of every task routine beyond the task itself.
struct Asking {
  // A token that is no number brings kAskAgain and the prompt again, in
  // place of the failure report.
  bool patient = false;
  // Told of each prompt and answer, when not null.
  AnswerWatcher* watcher = nullptr;
};

// What one task came to.
struct TaskOutcome {
  Task task;
  std::int32_t answer;
  bool right;
};

// The task routine: completes the header line with the word of `op`, draws
// the task by `rules`, prompts, reads the answer (0 at the end of input),
// writes the verdict and the hints. A token that is no number raises
// EInOutError 106 at the prompt, unless `asking` is patient.
TaskOutcome AskTask(consoleio::Console& console, RandomSource& random,
                    Operator op, const TaskRules& rules, const Asking& asking);

// As AskTask, for `task` posed again: nothing is drawn.
TaskOutcome AskAgain(consoleio::Console& console, const Task& task,
                     const Asking& asking);

}  // namespace numbrill

#endif  // NUMBRILL_TASKS_H_
