#include "fuzz/fixed_oracle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string_view>
#include <vector>

namespace fuzz {

namespace {

constexpr std::int32_t kMaxWidth = 255;
constexpr std::int32_t kMaxDecimals = 216;
constexpr std::size_t kPlaces = 17;
// More fractional digits than any double has (at most 1074).
constexpr int kExactPlaces = 1100;

// A magnitude as decimal digits, the first `whole` of them before the
// point; digits past the end are 0.
struct Digits {
  std::string digits;
  std::size_t whole;
};

Digits ExactDigits(double magnitude) {
  std::vector<char> buffer(kExactPlaces + 64);
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f",
                                   kExactPlaces, magnitude);
  std::string text(buffer.data(), static_cast<std::size_t>(length));
  const std::size_t point = text.find('.');
  text.erase(point, 1);
  return {text, point};
}

// Adds `amount` (below 10) at digit `index`, carrying to the left; a carry
// out of the first digit makes one more integer digit.
void AddAt(Digits& number, std::size_t index, int amount) {
  for (std::size_t i = index + 1; i-- > 0;) {
    const int sum = (number.digits[i] - '0') + amount;
    number.digits[i] = static_cast<char>('0' + sum % 10);
    amount = sum / 10;
    if (amount == 0) return;
  }
  number.digits.insert(0, 1, '1');
  ++number.whole;
}

void AddUnitAtEnd(Digits& number) {
  AddAt(number, number.digits.size() - 1, 1);
}

// Keeps the first `keep` digits, one unit more when `up`; dropped integer
// digits become 0.
Digits Kept(Digits number, std::size_t keep, bool up) {
  number.digits.resize(keep);
  if (up) AddUnitAtEnd(number);
  if (number.digits.size() < number.whole) {
    number.digits.resize(number.whole, '0');
  }
  return number;
}

// The correct roundings of `number` to its first `keep` digits: one, or
// both neighbours when the dropped digits are exactly a half.
std::vector<Digits> Rounded(const Digits& number, std::size_t keep) {
  if (keep >= number.digits.size()) return {number};
  const std::string_view dropped = std::string_view(number.digits).substr(keep);
  const bool half_or_more = dropped[0] >= '5';
  const bool exactly_half =
      dropped[0] == '5' &&
      dropped.find_first_not_of('0', 1) == std::string_view::npos;
  if (exactly_half)
    return {Kept(number, keep, false), Kept(number, keep, true)};
  return {Kept(number, keep, half_or_more)};
}

// The digit strings of the first rounding.
std::vector<Digits> DigitStrings(double magnitude) {
  const Digits exact = ExactDigits(magnitude);
  if (magnitude < 10) return Rounded(exact, exact.whole + kPlaces);
  std::vector<Digits> strings = Rounded(exact, 1 + kPlaces);
  if (exact.digits[0] == '1' && exact.digits[1] < '6') {
    for (Digits& longer : Rounded(exact, 2 + kPlaces)) {
      strings.push_back(std::move(longer));
    }
  }
  return strings;
}

// The second rounding, half away from zero on the first dropped digit, by
// arithmetic rather than by looking at that digit: half a unit of the last
// kept place is added, then everything after that place is dropped.
Digits Cut(Digits number, std::size_t decimals) {
  number.digits.resize(
      std::max(number.digits.size(), number.whole + decimals + 1), '0');
  AddAt(number, number.whole + decimals, 5);
  number.digits.resize(number.whole + decimals);
  return number;
}

std::string Text(bool negative, const Digits& number, std::size_t decimals,
                 std::size_t field) {
  std::string text = negative ? "-" : "";
  text.append(number.digits, 0, number.whole);
  if (decimals > 0) text.append(".").append(number.digits, number.whole);
  if (text.size() < field) text.insert(0, field - text.size(), ' ');
  return text;
}

}  // namespace

std::vector<std::string> AllowedFixedTexts(double value, std::int32_t width,
                                           std::int32_t decimals) {
  const auto places =
      static_cast<std::size_t>(std::min(decimals, kMaxDecimals));
  const auto field = static_cast<std::size_t>(std::clamp(width, 0, kMaxWidth));
  std::vector<std::string> texts;
  for (const Digits& digits : DigitStrings(std::fabs(value))) {
    std::string text =
        Text(std::signbit(value), Cut(digits, places), places, field);
    if (std::find(texts.begin(), texts.end(), text) == texts.end()) {
      texts.push_back(std::move(text));
    }
  }
  return texts;
}

}  // namespace fuzz
