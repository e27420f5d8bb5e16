// The four operators of numbrill's tasks: the text every prompt, solution
// and hint writes for them, and the value they give. Integer division
// truncates toward zero (-7 div 2 is -3).
#ifndef NUMBRILL_OPERATORS_H_
#define NUMBRILL_OPERATORS_H_

#include <cstdint>
#include <string_view>

#include "consoleio/console.h"

namespace numbrill {

enum class Operator { kPlus, kMinus, kTimes, kDiv };

// The operator with one blank on either side: " + ", " - ", " * ", " div ".
std::string_view OperatorText(Operator op);

// Whether `left op right` has a value: false only for a divisor of 0.
bool CanApply(Operator op, std::int32_t right);

// The value of `left op right`. Requires CanApply(op, right) and operands
// small enough that the result fits in 32 bits (the tasks' are at most 105).
std::int32_t Apply(Operator op, std::int32_t left, std::int32_t right);

// Writes left, the operator text and right, with no line end and no flush:
// the caller's write statement goes on.
void WriteTerm(consoleio::Console& console, std::int32_t left, Operator op,
               std::int32_t right);

}  // namespace numbrill

#endif  // NUMBRILL_OPERATORS_H_
