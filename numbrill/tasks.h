// numbrill's four task routines. Each completes the header line that the
// dialogue has begun ("Aufgabe n: ") with the word of its operation, draws
// two operands until the result lies in the range, prompts, reads the
// answer, writes the verdict and the hints, and returns whether the answer
// was right. The output always ends with a line end.
//
// Every attempt draws the first operand, then the second: exactly two draws.
// A rejected attempt is discarded whole, so the next one draws both anew.
#ifndef NUMBRILL_TASKS_H_
#define NUMBRILL_TASKS_H_

#include <cstdint>

#include "consoleio/console.h"
#include "numbrill/random_source.h"

namespace numbrill {

// Each routine requires range_low <= 0 <= range_high (the drawing loops end
// because 0 lies in the range) and bounds of at most a few hundred in
// magnitude, as the three levels have.

// x and y anywhere in the range; accepted when x + y lies in it.
bool AskAddition(consoleio::Console& console, RandomSource& random,
                 std::int32_t range_low, std::int32_t range_high);

// x and y anywhere in the range; accepted when x - y lies in it.
bool AskSubtraction(consoleio::Console& console, RandomSource& random,
                    std::int32_t range_low, std::int32_t range_high);

// x anywhere in the range; y too when x is 0, else y = RandomBelow(m) - q
// with q = range_high div x and m = 2 * |q| + 1. Accepted when x * y lies
// in the range.
bool AskMultiplication(consoleio::Console& console, RandomSource& random,
                       std::int32_t range_low, std::int32_t range_high);

// x and y anywhere in the range; accepted when y is not 0 and x div y
// (truncated toward zero) lies in it.
bool AskDivision(consoleio::Console& console, RandomSource& random,
                 std::int32_t range_low, std::int32_t range_high);

}  // namespace numbrill

#endif  // NUMBRILL_TASKS_H_
