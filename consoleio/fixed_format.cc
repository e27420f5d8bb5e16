#include "consoleio/fixed_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "consoleio/real_digits_choice.h"

namespace consoleio {

namespace {

// Larger fields and more decimals count as these.
constexpr std::int32_t kMaxWidth = 255;
constexpr std::int32_t kMaxDecimals = 216;

// Decimal places of the digit string below 10, and of a larger magnitude
// once it is scaled into 1 to 16.
constexpr int kPlaces = 17;

// From here on the text is the exponent form.
constexpr double kFixedLimit = 0x1p120;

// Enough digits to write any double of 10 or more exactly: it has at most
// 49 binary, so 49 decimal, places and at most 52 significant digits.
constexpr int kExactPrecision = 60;

// The digits below come from real_digits::Format, which rounds the exact
// binary value, ties to even, and ignores the locale, so the same double
// gives the same text on every platform.

// A magnitude as decimal digits, the first `whole` of them before the point;
// every digit past the end of `digits` is 0.
struct Digits {
  std::string digits;
  std::size_t whole;
};

// "d.ddd" or "10.ddd", the magnitude rounded to 17 places.
Digits BelowTen(double magnitude) {
  std::string text = real_digits::Format(magnitude, DigitForm::kFixed, kPlaces);
  const std::size_t point = text.find('.');
  text.erase(point, 1);
  return {text, point};
}

// Scaled by the smallest power of ten that brings it below 16, a magnitude
// keeps 17 places: 19 significant digits when it lies in [10, 16) times a
// power of ten, 18 otherwise. Which one is decided by its exact digits.
int SignificantDigits(double magnitude) {
  const std::string exact =
      real_digits::Format(magnitude, DigitForm::kScientific, kExactPrecision);
  const bool scales_above_ten = exact[0] == '1' && exact[2] < '6';
  return kPlaces + (scales_above_ten ? 2 : 1);
}

// The exponent of a scientific text of Format for a magnitude of 10 or more,
// which always reads "e+" and then digits.
std::size_t PositiveExponent(std::string_view text) {
  const std::size_t e = text.find('e');
  std::size_t exponent = 0;
  std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
  return exponent;
}

// The rounded significant digits, padded with zeros up to the point.
Digits TenOrMore(double magnitude) {
  const int significant = SignificantDigits(magnitude);
  const std::string text =
      real_digits::Format(magnitude, DigitForm::kScientific, significant - 1);
  std::string digits = text.substr(0, 1) + text.substr(2, significant - 1);
  const std::size_t whole = PositiveExponent(text) + 1;
  if (digits.size() < whole) digits.resize(whole, '0');
  return {digits, whole};
}

// Adds one unit in the last kept place; a carry out of the first digit
// makes one more integer digit (9.96 at one place becomes 10.0).
void RoundUp(Digits& number) {
  for (auto digit = number.digits.rbegin(); digit != number.digits.rend();
       ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  number.digits.insert(0, 1, '1');
  ++number.whole;
}

// Rounds the digit string a second time, half away from zero on the first
// dropped digit alone: a 5 that the first rounding made counts as a half.
Digits Cut(Digits number, std::size_t decimals) {
  const std::size_t keep = number.whole + decimals;
  const bool up = keep < number.digits.size() && number.digits[keep] >= '5';
  number.digits.resize(keep, '0');
  if (up) RoundUp(number);
  return number;
}

// The main path: a finite magnitude below 2^120, 0 to 216 decimals.
std::string FixedPointText(double value, std::int32_t decimals) {
  const double magnitude = std::fabs(value);
  const auto places = static_cast<std::size_t>(decimals);
  const Digits number =
      Cut(magnitude < 10 ? BelowTen(magnitude) : TenOrMore(magnitude), places);
  std::string text = std::signbit(value) ? "-" : "";
  text.append(number.digits, 0, number.whole);
  if (places > 0) text.append(".").append(number.digits, number.whole);
  return text;
}

// d.ddddddddddddddddd, "E", the exponent's sign and four digits; a double's
// exponent never needs more.
std::string ExponentText(double value) {
  const std::string text =
      real_digits::Format(std::fabs(value), DigitForm::kScientific, kPlaces);
  const std::size_t e = text.find('e');
  const std::string_view exponent_digits = std::string_view(text).substr(e + 2);
  std::string result = std::signbit(value) ? "-" : "";
  result.append(text, 0, e).append("E").append(1, text[e + 1]);
  result.append(4 - exponent_digits.size(), '0').append(exponent_digits);
  return result;
}

// The text before alignment, for any double and any decimals.
std::string Text(double value, std::int32_t decimals) {
  if (std::isnan(value)) return "Nan";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "+Inf";
  if (decimals < 0 || std::fabs(value) >= kFixedLimit) {
    return ExponentText(value);
  }
  return FixedPointText(value, std::min(decimals, kMaxDecimals));
}

// A negative width is no field at all.
std::string RightAligned(std::string text, std::int32_t width) {
  const auto field = static_cast<std::size_t>(std::clamp(width, 0, kMaxWidth));
  if (text.size() < field) text.insert(0, field - text.size(), ' ');
  return text;
}

}  // namespace

std::string FormatFixed(double value, std::int32_t width,
                        std::int32_t decimals) {
  return RightAligned(Text(value, decimals), width);
}

}  // namespace consoleio
