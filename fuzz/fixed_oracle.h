// The texts that FormatFixed may give for a finite value of magnitude below
// 2^120 and decimals of 0 or more, worked out from the value's exact decimal
// expansion (as the C library prints it, independently of the console's own
// digit generation) by the stated rules: the digit string rounded to 17
// decimal places (below 10) or to 17 places after scaling into 1 to 16,
// then cut at the decimals with a half rounded away from zero, the sign, and
// the blanks of the field.
//
// Where the rules leave a choice there are two texts: a first rounding that
// falls exactly on a half may go either way, and a magnitude whose digits
// begin with 10 to 15 scales into 10 to 16 (19 significant digits) as well
// as into 1 to 1.6 (18).
#ifndef FUZZ_FIXED_ORACLE_H_
#define FUZZ_FIXED_ORACLE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// Requires a finite `value` below 2^120 in magnitude and `decimals` >= 0.
std::vector<std::string> AllowedFixedTexts(double value, std::int32_t width,
                                           std::int32_t decimals);

}  // namespace fuzz

#endif  // FUZZ_FIXED_ORACLE_H_
