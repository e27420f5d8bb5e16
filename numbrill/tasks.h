// numbrill's tasks. A task routine completes the header line that the
// dialogue has begun ("Aufgabe n: ") with the word of its operation, draws
// two operands until the result lies in the range, prompts, reads the
// answer, writes the verdict and the hints, and returns whether the answer
// was right. The output always ends with a line end.
//
// Every attempt draws the first operand, then the second: exactly two draws.
// A rejected attempt is discarded whole, so the next one draws both anew.
// With a fixed right operand an attempt draws the left one alone.
#ifndef NUMBRILL_TASKS_H_
#define NUMBRILL_TASKS_H_

#include <cstdint>
#include <optional>

#include "consoleio/console.h"
#include "numbrill/operators.h"
#include "numbrill/random_source.h"

namespace numbrill {

// The level's bounds, both included. Every task requires low <= 0 <= high
// (the drawing loops end because 0 lies in the range) and bounds of at most
// a few hundred in magnitude, as the three levels have.
struct Range {
  std::int32_t low;
  std::int32_t high;
};

// Whether `value` lies in `range`.
constexpr bool Contains(Range range, std::int32_t value) {
  return range.low <= value && value <= range.high;
}

// One posed task: `x op y`, its result within the range.
struct Task {
  Operator op;
  std::int32_t x;
  std::int32_t y;
};

// Draws the operands of `op` by its rule until the result lies in `range`.
// With `right_operand`, y is that number and x alone is drawn, anywhere in
// the range; this requires it to lie in the range, and not to be 0 for
// division.
Task DrawTask(RandomSource& random, Operator op, Range range,
              std::optional<std::int32_t> right_operand = std::nullopt);

// Completes the header line with the word of the operation ("Addition").
void WriteTaskWord(consoleio::Console& console, Operator op);

// Writes the prompt "x op y = ", flushed: the user answers behind it.
void WriteTaskPrompt(consoleio::Console& console, const Task& task);

// Reads the user's answer behind the prompt; 0 at the end of input.
std::int32_t ReadAnswer(consoleio::Console& console);

// Writes the verdict on `answer`, and the hints, and returns whether the
// answer was right. A task posed again is judged the same way.
bool JudgeAnswer(consoleio::Console& console, const Task& task,
                 std::int32_t answer);

// The task routine of `op`: WriteTaskWord, DrawTask, WriteTaskPrompt,
// ReadAnswer and JudgeAnswer.
bool AskTask(consoleio::Console& console, RandomSource& random, Operator op,
             Range range,
             std::optional<std::int32_t> right_operand = std::nullopt);

// x and y anywhere in the range; accepted when x + y lies in it.
bool AskAddition(consoleio::Console& console, RandomSource& random,
                 std::int32_t range_low, std::int32_t range_high);

// x and y anywhere in the range; accepted when x - y lies in it.
bool AskSubtraction(consoleio::Console& console, RandomSource& random,
                    std::int32_t range_low, std::int32_t range_high);

// x anywhere in the range; y too when x is 0, else y = RandomBelow(m) - q
// with q = range_high / x (truncated toward zero) and m = 2 * |q| + 1.
// Accepted when x * y lies in the range.
bool AskMultiplication(consoleio::Console& console, RandomSource& random,
                       std::int32_t range_low, std::int32_t range_high);

// x and y anywhere in the range; accepted when y is not 0 and x div y
// (truncated toward zero) lies in it.
bool AskDivision(consoleio::Console& console, RandomSource& random,
                 std::int32_t range_low, std::int32_t range_high);

}  // namespace numbrill

#endif  // NUMBRILL_TASKS_H_
