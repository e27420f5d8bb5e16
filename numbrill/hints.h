// The hints after a verdict: other tasks whose result equals the user's
// answer. ShowMatchingTasks combines the posed operands with all four
// operators; the near-miss hints keep the posed operator and shift one
// operand by a small step. Both only write, and write whole lines.
//
// A hint is two lines, each its own write statement: the fixed hint line,
// then the task (left operand, operator, right operand; no result). Hint
// operands are not held to the level's range.
#ifndef NUMBRILL_HINTS_H_
#define NUMBRILL_HINTS_H_

#include <cstdint>

#include "consoleio/console.h"
#include "numbrill/operators.h"

namespace numbrill {

// Writes left, the operator text and right, with no line end and no flush:
// the caller's write statement goes on. A hint's task and a prompt's are
// written so.
void WriteTerm(consoleio::Console& console, std::int32_t left, Operator op,
               std::int32_t right);

// After a wrong answer, names each of x + y, x - y, y - x, x * y, x div y and
// y div x that gives `answer`, in that order; nothing after a right one.
// Either operand may be 0. Requires operands at least 5 inside the 32-bit
// limits, as the near misses shift one by up to 5.
void ShowMatchingTasks(consoleio::Console& console, std::int32_t answer,
                       std::int32_t x, std::int32_t y, bool right);

// The near-miss hints of the posed operator, run after ShowMatchingTasks on
// the same values. Requires the same of x and y as ShowMatchingTasks.
void ShowNearMissTasks(consoleio::Console& console, Operator posed,
                       std::int32_t answer, std::int32_t x, std::int32_t y,
                       bool right);

}  // namespace numbrill

#endif  // NUMBRILL_HINTS_H_
