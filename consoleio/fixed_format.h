// The fixed-point text of a double, as the console writes reals.
#ifndef CONSOLEIO_FIXED_FORMAT_H_
#define CONSOLEIO_FIXED_FORMAT_H_

#include <cstdint>
#include <string>

namespace consoleio {

// `value` with `decimals` decimals, right-aligned with blanks in a field of
// `width` characters (a longer text is returned in full). The digits are
// those of the magnitude rounded to 17 decimal places below 10, else to 17
// decimal places after scaling into 1 to 16; the cut then rounds half away
// from zero. Width is capped at 255, decimals at 216. Infinities give
// "+Inf"/"-Inf", NaN "Nan"; magnitudes of 2^120 or more and negative
// decimals an exponent form.
std::string FormatFixed(double value, std::int32_t width, std::int32_t decimals);

}  // namespace consoleio

#endif  // CONSOLEIO_FIXED_FORMAT_H_
