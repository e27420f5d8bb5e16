// The number syntax accepted at every prompt: a token to a value, or the
// reason it is none. The console cuts the tokens it reads (at 32 bytes for an
// integer, 64 for a real); these parsers take a text of any length, so that
// the command lines and the table read their operands and fields whole. Pure
// functions; nothing here reads or raises.
#ifndef CONSOLEIO_NUMBER_SYNTAX_H_
#define CONSOLEIO_NUMBER_SYNTAX_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace consoleio {

// Decimal with an optional sign, or hexadecimal after "$", "x", "X", "0x" or
// "0X" with no sign, taken as a 32-bit two's-complement pattern ($FFFFFFFF is
// -1). Empty when the token breaks the syntax or its value does not fit;
// a value out of range is never wrapped. Leading zeros are allowed.
std::optional<std::int32_t> ParseInteger(std::string_view token);

// Whether `token` follows ParseInteger's syntax, whatever its value: where
// ParseInteger is empty and this is true, the token is a whole number out of
// the 32-bit range.
bool IsIntegerSyntax(std::string_view token);

// A real token is a value, no number at all, or a number beyond the largest
// double (which the console reports differently from a syntax error).
enum class RealStatus { kValue, kInvalid, kOverflow };

// The outcome of reading one real token.
struct RealParse {
  RealStatus status;
  double value;  // meaningful only for kValue
};

// [sign] digits [. digits] [(E|e) [sign] digits], either digit run before
// the exponent may be empty ("." and "E5" are 0) but the token may not be
// empty or end right after the sign. The value is the token's exact decimal
// value correctly rounded (ties to even), however long its exponent; too
// small becomes a subnormal or a 0 with the token's sign, too large in
// either direction is kOverflow.
RealParse ParseReal(std::string_view token);

}  // namespace consoleio

#endif  // CONSOLEIO_NUMBER_SYNTAX_H_
