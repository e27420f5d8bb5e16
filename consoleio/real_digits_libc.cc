// The C library's path: strtod and snprintf. Both are exact in the C
// libraries the programs are built with (glibc, and Emscripten's, which is
// musl's); the tests compare them with from_chars and to_chars wherever those
// exist.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "consoleio/real_digits.h"

namespace consoleio::libc_digits {

// strtod also reads "inf", "nan" and hex, which the text never holds; it
// needs a terminating NUL, which the string adds.
std::optional<double> ParseDecimal(std::string_view text) {
  const std::string terminated(text);
  const double value = std::strtod(terminated.c_str(), nullptr);
  if (value == 0.0 || std::isinf(value)) return std::nullopt;
  return value;
}

std::string Format(double value, DigitForm form, int precision) {
  const char* pattern = form == DigitForm::kFixed ? "%.*f" : "%.*e";
  const int length = std::snprintf(nullptr, 0, pattern, precision, value);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), pattern, precision, value);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace consoleio::libc_digits
