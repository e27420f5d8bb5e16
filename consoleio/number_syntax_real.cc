// The real half of the number syntax (number_syntax.h), apart from the
// integer half so that a program that reads no reals links none of the
// exact conversion to a double, whose runtime members set themselves up on
// every start.
#include <algorithm>
#include <string>

#include "consoleio/number_syntax.h"
#include "consoleio/real_digits_choice.h"

namespace consoleio {

namespace {

// Byte test of our own: std::isdigit depends on the locale.
bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// A real token taken apart by the syntax; the digit runs may be empty.
struct RealParts {
  bool negative = false;
  std::string_view whole;     // digits before the point
  std::string_view fraction;  // digits after the point
  std::int64_t exponent = 0;  // saturated, see ReadExponent
};

// Beyond this many decades from 1 every double is infinite or zero, so a
// token that far out is decided without converting it.
constexpr std::int64_t kDecadeReach = 400;

// Removes and returns the leading decimal digits of `rest`.
std::string_view TakeDigits(std::string_view& rest) {
  const auto* const end =
      std::find_if_not(rest.begin(), rest.end(), IsDecimalDigit);
  std::string_view digits = rest.substr(0, end - rest.begin());
  rest.remove_prefix(digits.size());
  return digits;
}

// Removes a leading `c` from `rest`, telling whether there was one.
bool TakeByte(std::string_view& rest, char c) {
  if (!rest.starts_with(c)) return false;
  rest.remove_prefix(1);
  return true;
}

// Removes a leading sign from `rest`, telling whether it was '-'.
bool TakeSign(std::string_view& rest) {
  if (TakeByte(rest, '-')) return true;
  TakeByte(rest, '+');
  return false;
}

// The exponent saturates once it exceeds `limit`: any exponent beyond the
// token's own length plus the reach of a double decides the value by its
// sign alone, however many digits it has.
std::optional<std::int64_t> ReadExponent(std::string_view& rest,
                                         std::int64_t limit) {
  const bool negative = TakeSign(rest);
  std::string_view digits = TakeDigits(rest);
  if (digits.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (char c : digits) {
    magnitude = std::min(limit, magnitude * 10 + (c - '0'));
  }
  return negative ? -magnitude : magnitude;
}

// The syntax alone; nothing when the token breaks it.
std::optional<RealParts> SplitReal(std::string_view token) {
  std::string_view rest = token;
  RealParts parts;
  parts.negative = TakeSign(rest);
  if (rest.empty()) return std::nullopt;  // empty, or a lone sign
  parts.whole = TakeDigits(rest);
  if (TakeByte(rest, '.')) parts.fraction = TakeDigits(rest);
  if (TakeByte(rest, 'E') || TakeByte(rest, 'e')) {
    const auto limit = static_cast<std::int64_t>(token.size()) + kDecadeReach;
    std::optional<std::int64_t> exponent = ReadExponent(rest, limit);
    if (!exponent) return std::nullopt;
    parts.exponent = *exponent;
  }
  if (!rest.empty()) return std::nullopt;
  return parts;
}

// The digits from the first nonzero one on, and the power of ten that the
// integer they form is to be scaled by; no digits when the value is 0.
struct Significand {
  std::string digits;
  std::int64_t scale = 0;
};

// Leading zeros dropped, so that the decade can be read off the length.
Significand SignificandOf(const RealParts& parts) {
  std::string all(parts.whole);
  all.append(parts.fraction);
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return {};
  const auto places = static_cast<std::int64_t>(parts.fraction.size());
  return {all.substr(first), parts.exponent - places};
}

// n with 10^n <= value < 10^(n+1).
std::int64_t DecadeOf(const Significand& significand) {
  return significand.scale +
         static_cast<std::int64_t>(significand.digits.size()) - 1;
}

// Negation is exact, and gives -0.0 for a negative zero token.
RealParse Value(bool negative, double magnitude) {
  return {RealStatus::kValue, negative ? -magnitude : magnitude};
}

// Too large for a double in either direction.
constexpr RealParse kOverflow = {RealStatus::kOverflow, 0.0};

// The exact path rounds correctly, but says only "out of range" both for a
// value too large and for one too small; the decade tells them apart.
RealParse Convert(bool negative, const Significand& significand) {
  const std::int64_t decade = DecadeOf(significand);
  if (decade > kDecadeReach) return kOverflow;
  if (decade < -kDecadeReach) return Value(negative, 0.0);
  const std::string text =
      significand.digits + 'e' + std::to_string(significand.scale);
  std::optional<double> magnitude = real_digits::ParseDecimal(text);
  if (!magnitude) return decade > 0 ? kOverflow : Value(negative, 0.0);
  return Value(negative, *magnitude);
}

}  // namespace

RealParse ParseReal(std::string_view token) {
  std::optional<RealParts> parts = SplitReal(token);
  if (!parts) return {RealStatus::kInvalid, 0.0};
  Significand significand = SignificandOf(*parts);
  if (significand.digits.empty()) return Value(parts->negative, 0.0);
  return Convert(parts->negative, significand);
}

}  // namespace consoleio
