// Exact conversions between doubles and decimal text, the two steps of the
// number syntax and the fixed-point format that need more than integer
// arithmetic.
//
// Two paths give the same results. The standard library's floating-point
// from_chars and to_chars are the first; the C library's strtod and
// snprintf, exact where the C library rounds correctly and prints the exact
// binary value, are the second, for standard libraries without the first.
// The build names the one the console uses as consoleio::real_digits
// (consoleio/real_digits_choice.h); both are built where both exist, so the
// tests hold them to each other.
#ifndef CONSOLEIO_REAL_DIGITS_H_
#define CONSOLEIO_REAL_DIGITS_H_

#include <optional>
#include <string>
#include <string_view>

namespace consoleio {

// The two layouts of Format: "ddd.ddd", or "d.ddde+XX" with a sign and at
// least two digits in the exponent.
enum class DigitForm { kFixed, kScientific };

namespace charconv_digits {

// `text` is decimal digits, "e" and a decimal exponent with an optional
// "-" (as "125e-3"), at most a few hundred bytes. Returns that value
// correctly rounded to a double (ties to even); empty when it lies beyond
// the largest double or rounds to 0.
std::optional<double> ParseDecimal(std::string_view text);

// The exact binary value of a finite, non-negative `value` rounded (ties to
// even) to `precision` (0 to 120) digits after the point, in `form`.
std::string Format(double value, DigitForm form, int precision);

}  // namespace charconv_digits

namespace libc_digits {

// As charconv_digits::ParseDecimal, through strtod.
std::optional<double> ParseDecimal(std::string_view text);

// As charconv_digits::Format, through snprintf; the program never sets a
// locale, so the point is always ".".
std::string Format(double value, DigitForm form, int precision);

}  // namespace libc_digits

}  // namespace consoleio

#endif  // CONSOLEIO_REAL_DIGITS_H_
