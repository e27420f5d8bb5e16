// The texts that FormatFixed may give for a finite value of magnitude below
// 2^120 and decimals of 0 or more, worked out from the value's exact decimal
// expansion by the stated rules: the digit string rounded to 17 decimal
// places (below 10) or to 17 places after scaling into 1 to 16, then cut at
// the decimals with a half rounded away from zero, the sign, and the blanks
// of the field.
//
// How far it is independent of consoleio/fixed_format.cc: it shares no code
// and takes no digit from std::to_chars. The exact expansion comes from the
// C library's printf; the first rounding is done on those exact digits
// (where the console lets to_chars round); the cut adds half a unit and
// truncates (where the console looks at the first dropped digit). What the
// two have in common is the rules alone, and the clamps of width and
// decimals to 255 and 216.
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
