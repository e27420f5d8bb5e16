// The fixed-point text of a double, as the console writes reals. Pure; the
// text is the same on every platform and in every locale.
//
// The digits are those of the exact binary value rounded, ties to even, to
// 17 decimal places below 10, and otherwise to 17 places after scaling by
// the smallest power of ten that brings it below 16 (so 18 or 19 significant
// digits); every digit further right is 0. The cut after the decimals then
// rounds half away from zero on the first dropped digit alone, and a carry
// may add an integer digit. A set sign bit always writes "-", so -0.04 at
// one decimal is "-0.0". A width of 0 or less gives no blanks, one above 255
// counts as 255; decimals above 216 count as 216.
//
// Outside that range: "+Inf", "-Inf", and "Nan" for a NaN of either sign;
// for a magnitude of 2^120 or more or negative decimals, an optional "-",
// the magnitude rounded to 18 significant digits as one digit, "." and 17
// more, then "E", the exponent's sign and four exponent digits: 2^120 is
// "1.32922799578491587E+0036", 8.4 at -1 decimals "8.40000000000000036E+0000".
#ifndef CONSOLEIO_FIXED_FORMAT_H_
#define CONSOLEIO_FIXED_FORMAT_H_

#include <cstdint>
#include <string>

namespace consoleio {

// `value` with `decimals` decimals, right-aligned with blanks in a field of
// `width` characters; a longer text is returned in full.
std::string FormatFixed(double value, std::int32_t width,
                        std::int32_t decimals);

}  // namespace consoleio

#endif  // CONSOLEIO_FIXED_FORMAT_H_
