#include "consoleio/number_syntax.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace consoleio {

namespace {

// Byte tests of our own: std::isdigit depends on the locale.
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) {
  return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// from_chars would take a sign or a prefix of its own, so every digit run is
// checked here before it is converted.
template <typename IsDigit>
bool IsDigitRun(std::string_view text, IsDigit is_digit) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// The prefixes of the hexadecimal form; a token that starts with none of
// them is decimal or nothing.
constexpr std::string_view kHexPrefixes[] = {"0x", "0X", "$", "x", "X"};

// What follows a hex prefix, or nothing when the token has none.
std::optional<std::string_view> AfterHexPrefix(std::string_view token) {
  for (std::string_view prefix : kHexPrefixes) {
    if (token.starts_with(prefix)) return token.substr(prefix.size());
  }
  return std::nullopt;
}

// Up to 32 bits of pattern, read as two's complement.
std::optional<std::int32_t> ParseHexDigits(std::string_view digits) {
  if (!IsDigitRun(digits, IsHexDigit)) return std::nullopt;
  std::uint32_t bits = 0;
  auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(bits);
}

// A '-' stays in the text handed to from_chars, so -2147483648 is read
// without a detour through the magnitude; a '+' is dropped, which from_chars
// would refuse.
std::optional<std::int32_t> ParseDecimal(std::string_view token) {
  const bool signed_token = token.starts_with('+') || token.starts_with('-');
  std::string_view digits = signed_token ? token.substr(1) : token;
  if (!IsDigitRun(digits, IsDecimalDigit)) return std::nullopt;
  std::string_view text = token.starts_with('-') ? token : digits;
  std::int32_t value = 0;
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view token) {
  if (std::optional<std::string_view> digits = AfterHexPrefix(token)) {
    return ParseHexDigits(*digits);
  }
  return ParseDecimal(token);
}

bool IsIntegerSyntax(std::string_view token) {
  if (std::optional<std::string_view> digits = AfterHexPrefix(token)) {
    return IsDigitRun(*digits, IsHexDigit);
  }
  if (token.starts_with('+') || token.starts_with('-')) token.remove_prefix(1);
  return IsDigitRun(token, IsDecimalDigit);
}

}  // namespace consoleio
