#include "numbrill/tasks.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "numbrill/hints.h"

namespace numbrill {

namespace {

constexpr std::string_view kEquals = " = ";

// One draw, uniform over the whole range.
std::int32_t DrawFromRange(RandomSource& random, Range range) {
  return range.low + random.RandomBelow(range.high - range.low + 1);
}

// The second operand of addition, subtraction and division: like the first.
std::int32_t DrawAnywhere(RandomSource& random, Range range,
                          std::int32_t /*first*/) {
  return DrawFromRange(random, range);
}

// The second factor. For x > 0 it lies in -q .. q, where every product is
// within range.high of 0; for x < 0 it lies in |q| .. 3 |q|, and only |q|
// keeps the product in range, so the other draws are attempted again.
std::int32_t DrawFactor(RandomSource& random, Range range, std::int32_t x) {
  if (x == 0) return DrawFromRange(random, range);
  const std::int32_t q = range.high / x;
  const std::int32_t m = 2 * std::abs(q) + 1;
  return random.RandomBelow(m) - q;
}

// What sets one kind of task apart from the others.
struct OperationCase {
  Operator op;  // gives the operator text and the result rule
  std::string_view word;
  std::int32_t (*draw_second)(RandomSource& random, Range range,
                              std::int32_t first);
};

// Indexed by Operator.
constexpr OperationCase kOperations[] = {
    {Operator::kPlus, "Addition", DrawAnywhere},
    {Operator::kMinus, "Subtraktion", DrawAnywhere},
    {Operator::kTimes, "Multiplikation", DrawFactor},
    {Operator::kDiv, "(Ganzzahl-) Division", DrawAnywhere},
};
static_assert(IndexedByOperator(kOperations));

const OperationCase& CaseOf(Operator op) { return kOperations[IndexOf(op)]; }

// Whether the task's right number and its result lie in the range (the
// left one is drawn there); a divisor of 0 is rejected before any quotient
// is formed. A level's range holds every factor its rule draws for a
// product in range, but a range with more room below 0 than above does
// not: -1 * 10 in -204 to 4.
bool Fits(const Task& task, Range range) {
  return Contains(range, task.y) && CanApply(task.op, task.y) &&
         Contains(range, Apply(task.op, task.x, task.y));
}

// "Richtig!", or "Leider falsch!", the solution and an empty line.
void WriteVerdict(consoleio::Console& console, const Task& task,
                  std::int32_t result, bool right) {
  if (right) {
    console.WriteText("Richtig!");
    console.WriteLineEnd();
    return;
  }
  console.WriteText("Leider falsch!");
  console.WriteLineEnd();
  console.WriteText("Richtig waere: ");
  WriteTerm(console, task.x, task.op, task.y);
  console.WriteText(kEquals);
  console.WriteInteger(result);
  console.WriteLineEnd();
  console.WriteLineEnd();
}

// Completes the header line with the word of the operation ("Addition").
void WriteTaskWord(consoleio::Console& console, Operator op) {
  console.WriteText(CaseOf(op).word);
  console.WriteLineEnd();
}

// Writes the prompt "x op y = ", flushed: the user answers behind it.
void WriteTaskPrompt(consoleio::Console& console, const Task& task) {
  WriteTerm(console, task.x, task.op, task.y);
  console.WriteText(kEquals);
  console.FlushOutput();
}

// Reads the answer behind the prompt; a patient read asks again, as often
// as needed, until the token is a number.
std::int32_t ReadAnswer(consoleio::Console& console, const Task& task,
                        bool patient) {
  if (!patient) return console.ReadIntegerLine();
  std::optional<std::int32_t> answer = console.TryReadIntegerLine();
  while (!answer) {
    console.WriteLine(kAskAgain);
    WriteTaskPrompt(console, task);
    answer = console.TryReadIntegerLine();
  }
  return *answer;
}

// Prompts for the answer to `task` and reads it; 0 at the end of input.
std::int32_t PromptAndRead(consoleio::Console& console, const Task& task,
                           const Asking& asking) {
  WriteTaskPrompt(console, task);
  if (asking.watcher != nullptr) asking.watcher->PromptShown();
  const std::int32_t answer = ReadAnswer(console, task, asking.patient);
  if (asking.watcher != nullptr) asking.watcher->Answered();
  return answer;
}

// A task of the times tables: one draw for the left factor or the
// quotient, one for the right factor or the divisor unless it is fixed.
Task DrawTimesTableTask(RandomSource& random, Operator op,
                        std::optional<std::int32_t> right_operand) {
  const std::int32_t left = DrawFromRange(random, kTimesTableRange);
  const std::int32_t right =
      right_operand ? *right_operand : DrawFromRange(random, kTimesTableRange);
  if (op == Operator::kDiv) return {op, left * right, right};
  return {op, left, right};
}

// Writes the verdict on `answer`, and the hints.
TaskOutcome Judge(consoleio::Console& console, const Task& task,
                  std::int32_t answer) {
  // A posed task's result lies in its range, so it fits.
  const auto result = static_cast<std::int32_t>(Apply(task.op, task.x, task.y));
  const bool right = answer == result;
  WriteVerdict(console, task, result, right);
  ShowMatchingTasks(console, answer, task.x, task.y, right);
  ShowNearMissTasks(console, task.op, answer, task.x, task.y, right);
  return {task, answer, right};
}

}  // namespace

Operator DrawOperator(RandomSource& random, const OperatorChoice& choice) {
  return choice.operators[random.RandomBelow(choice.count)];
}

Task DrawTask(RandomSource& random, Operator op, const TaskRules& rules) {
  if (rules.times_tables) {
    return DrawTimesTableTask(random, op, rules.right_operand);
  }
  const OperationCase& operation = CaseOf(op);
  for (;;) {
    const std::int32_t x = DrawFromRange(random, rules.range);
    const Task task{op, x,
                    rules.right_operand
                        ? *rules.right_operand
                        : operation.draw_second(random, rules.range, x)};
    if (Fits(task, rules.range)) return task;
  }
}

TaskOutcome AskTask(consoleio::Console& console, RandomSource& random,
                    Operator op, const TaskRules& rules, const Asking& asking) {
  WriteTaskWord(console, op);
  const Task task = DrawTask(random, op, rules);
  return Judge(console, task, PromptAndRead(console, task, asking));
}

TaskOutcome AskAgain(consoleio::Console& console, const Task& task,
                     const Asking& asking) {
  WriteTaskWord(console, task.op);
  return Judge(console, task, PromptAndRead(console, task, asking));
}

}  // namespace numbrill
