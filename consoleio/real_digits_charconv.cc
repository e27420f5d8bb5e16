// The standard library's path: floating-point from_chars and to_chars.
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "consoleio/real_digits.h"

namespace consoleio::charconv_digits {

// The text holds digits and an exponent alone, so none of from_chars' own
// forms (inf, nan, hex) can slip in; "out of range" covers both overflow and
// a value that rounds to 0.
std::optional<double> ParseDecimal(std::string_view text) {
  double value = 0.0;
  const std::errc error =
      std::from_chars(text.data(), text.data() + text.size(), value).ec;
  if (error != std::errc() || value == 0.0 || std::isinf(value)) {
    return std::nullopt;
  }
  return value;
}

std::string Format(double value, DigitForm form, int precision) {
  std::array<char, 512> buffer;
  const std::chars_format format = form == DigitForm::kFixed
                                       ? std::chars_format::fixed
                                       : std::chars_format::scientific;
  char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                            format, precision)
                  .ptr;
  return std::string(buffer.data(), end);
}

}  // namespace consoleio::charconv_digits
