#include "numbrill/tasks.h"

#include <cstddef>
#include <cstdlib>
#include <string_view>

#include "numbrill/hints.h"
#include "numbrill/operators.h"

namespace numbrill {

namespace {

constexpr std::string_view kEquals = " = ";

// The level's bounds, both included.
struct Range {
  std::int32_t low;
  std::int32_t high;
};

bool Contains(Range range, std::int32_t value) {
  return range.low <= value && value <= range.high;
}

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
// within RangeHigh of 0; for x < 0 it lies in |q| .. 3 |q|, and only |q|
// keeps the product in range, so the other draws are attempted again.
std::int32_t DrawFactor(RandomSource& random, Range range, std::int32_t x) {
  if (x == 0) return DrawFromRange(random, range);
  const std::int32_t q = range.high / x;
  const std::int32_t m = 2 * std::abs(q) + 1;
  return random.RandomBelow(m) - q;
}

// What sets one kind of task apart from the others.
struct OperationCase {
  std::string_view word;
  Operator op;  // gives the operator text and the result rule
  std::int32_t (*draw_second)(RandomSource& random, Range range,
                              std::int32_t first);
};

// Indexed by Operator.
constexpr OperationCase kOperations[] = {
    {"Addition", Operator::kPlus, DrawAnywhere},
    {"Subtraktion", Operator::kMinus, DrawAnywhere},
    {"Multiplikation", Operator::kTimes, DrawFactor},
    {"(Ganzzahl-) Division", Operator::kDiv, DrawAnywhere},
};

struct Operands {
  std::int32_t x;
  std::int32_t y;
};

// Attempts until the result lies in the range; a divisor of 0 is rejected
// before any quotient is formed.
Operands DrawOperands(const OperationCase& operation, RandomSource& random,
                      Range range) {
  for (;;) {
    const std::int32_t x = DrawFromRange(random, range);
    const std::int32_t y = operation.draw_second(random, range, x);
    if (CanApply(operation.op, y) &&
        Contains(range, Apply(operation.op, x, y))) {
      return {x, y};
    }
  }
}

// "x op y = ", flushed: the user answers behind it.
void WritePrompt(consoleio::Console& console, Operator op, Operands task) {
  WriteTerm(console, task.x, op, task.y);
  console.WriteText(kEquals);
  console.FlushOutput();
}

// "Richtig!", or "Leider falsch!", the solution and an empty line.
void WriteVerdict(consoleio::Console& console, Operator op, Operands task,
                  std::int32_t result, bool right) {
  if (right) {
    console.WriteText("Richtig!");
    console.WriteLineEnd();
    return;
  }
  console.WriteText("Leider falsch!");
  console.WriteLineEnd();
  console.WriteText("Richtig waere: ");
  WriteTerm(console, task.x, op, task.y);
  console.WriteText(kEquals);
  console.WriteInteger(result);
  console.WriteLineEnd();
  console.WriteLineEnd();
}

// The steps every task routine shares.
bool Ask(Operator posed, consoleio::Console& console, RandomSource& random,
         Range range) {
  const OperationCase& operation = kOperations[static_cast<std::size_t>(posed)];
  console.WriteText(operation.word);
  console.WriteLineEnd();
  const Operands task = DrawOperands(operation, random, range);
  WritePrompt(console, posed, task);
  const std::int32_t answer = console.ReadIntegerLine();
  const std::int32_t result = Apply(posed, task.x, task.y);
  const bool right = answer == result;
  WriteVerdict(console, posed, task, result, right);
  ShowMatchingTasks(console, answer, task.x, task.y, right);
  ShowNearMissTasks(console, posed, answer, task.x, task.y, right);
  return right;
}

}  // namespace

bool AskAddition(consoleio::Console& console, RandomSource& random,
                 std::int32_t range_low, std::int32_t range_high) {
  return Ask(Operator::kPlus, console, random, {range_low, range_high});
}

bool AskSubtraction(consoleio::Console& console, RandomSource& random,
                    std::int32_t range_low, std::int32_t range_high) {
  return Ask(Operator::kMinus, console, random, {range_low, range_high});
}

bool AskMultiplication(consoleio::Console& console, RandomSource& random,
                       std::int32_t range_low, std::int32_t range_high) {
  return Ask(Operator::kTimes, console, random, {range_low, range_high});
}

bool AskDivision(consoleio::Console& console, RandomSource& random,
                 std::int32_t range_low, std::int32_t range_high) {
  return Ask(Operator::kDiv, console, random, {range_low, range_high});
}

}  // namespace numbrill
