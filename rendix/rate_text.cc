#include "rendix/rate_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "consoleio/fixed_format.h"

namespace rendix {

namespace {

// Below this many tenths, a percent that SearchRate gives lies within a
// thousandth of its whole number of tenths over ten, so the fixed-point text
// with one decimal is that number's digits with the mark before the last:
// the table mode writes a rate per row without the general formatter.
constexpr double kDirectTenthsLimit = 1e14;

// The digits of `tenths`, a whole number below kDirectTenthsLimit, with the
// mark before the last one ("0,5" for 5); short enough to need no heap.
std::string TenthsText(std::int64_t tenths, char decimal_mark) {
  constexpr std::size_t kWholeDigits = 19;  // any int64
  char digits[kWholeDigits + 2];            // and the mark and the tenth
  char* end = std::to_chars(digits, digits + kWholeDigits, tenths / 10).ptr;
  *end++ = decimal_mark;
  *end++ = static_cast<char>('0' + tenths % 10);
  return std::string(digits, end);
}

}  // namespace

std::string RateText(double percent, char decimal_mark) {
  const double tenths = percent * 10;
  if (tenths >= 0 && tenths < kDirectTenthsLimit) {
    return TenthsText(std::llround(tenths), decimal_mark);
  }
  // The result line's format, in a field too narrow to pad.
  std::string text = consoleio::FormatFixed(percent, 0, 1);
  std::replace(text.begin(), text.end(), '.', decimal_mark);
  return text;
}

}  // namespace rendix
