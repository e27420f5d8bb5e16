/*
 * Replays console reads over a string held in memory and judges number tokens with its own syntax
 * checks. Bytes come through Next, which moves the position and latches the end. Token gathers one
 * word, a value function converts it, and DiscardLine drops what is left of the line. Refused is
 * asked after each step that consumes bytes, so a refusal outranks whatever the bytes before it
 * would have given.
 */
#include "fuzz/reader_model.h"

#include <cmath>
#include <cstdlib>

namespace fuzz {

namespace {

using consoleio::AtEnd;
using consoleio::ErrorClass;

constexpr std::size_t kIntegerLimit = 32;
constexpr std::size_t kRealLimit = 64;
constexpr int kCtrlZ = 0x1A;
constexpr int kCr = 0x0D;
constexpr int kLf = 0x0A;

constexpr ReadError kNoNumber{ErrorClass::kInOutError, 106};
constexpr ReadError kPastEnd{ErrorClass::kInOutError, 100};
constexpr ReadError kOverflow{ErrorClass::kOverflow, 0};

// kEnd (-1) would pass this test too, so callers rule it out first. 0x1A is left out because Next
// turns it into the end of input.
bool IsSeparator(int byte) { return byte <= 0x20 && byte != kCtrlZ; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> HexValue(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so the next multiplication cannot wrap in 64 bits, however long
    // the token.
    if (value > 0xFFFFFFFFU) return std::nullopt;
  }
  // All 32 bits may be used: FFFFFFFF gives -1 and 80000000 gives -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> DecimalValue(std::string_view token) {
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
    token.remove_prefix(1);
  }
  if (token.empty()) return std::nullopt;
  // One more than the largest int32, because a negative token may reach it: -2147483648 passes,
  // while 2147483648 is turned away after the loop.
  constexpr std::int64_t kMagnitudeLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (char c : token) {
    if (!IsDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kMagnitudeLimit) return std::nullopt;
  }
  if (negative) return static_cast<std::int32_t>(-magnitude);
  if (magnitude == kMagnitudeLimit) return std::nullopt;
  return static_cast<std::int32_t>(magnitude);
}

// The length of the run of decimal digits at `from`.
std::size_t DigitRun(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - from;
}

}  // namespace

std::optional<std::int32_t> IntegerTokenValue(std::string_view token) {
  // A sign is not looked for before a prefix, so "-$10" goes to DecimalValue and fails at the '$'.
  // A prefix alone leaves HexValue an empty string, which gives nothing.
  for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (token.starts_with(prefix)) return HexValue(token.substr(prefix.size()));
  }
  return DecimalValue(token);
}

// Walks `at` over sign, digits, fraction and exponent; the token is valid only if `at` reaches its
// end. For "-1.5e3" it stops at 1, 2, 4 and 6, the full length. This keeps out "inf", "nan" and
// hexadecimal forms, which strtod would take.
RealToken RealTokenValue(std::string_view token) {
  constexpr RealToken kInvalid{RealToken::kInvalid, 0};
  std::size_t at = 0;
  const bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) ++at;
  if (at == token.size()) return kInvalid;  // empty, or a sign alone
  std::size_t mantissa_digits = DigitRun(token, at);
  at += mantissa_digits;
  if (at < token.size() && token[at] == '.') {
    const std::size_t fraction = DigitRun(token, at + 1);
    mantissa_digits += fraction;
    at += 1 + fraction;
  }
  if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
    ++at;
    if (at < token.size() && (token[at] == '-' || token[at] == '+')) ++at;
    const std::size_t exponent_digits = DigitRun(token, at);
    if (exponent_digits == 0) return kInvalid;
    at += exponent_digits;
  }
  if (at != token.size()) return kInvalid;
  // Tokens such as "." or "-e5" count as zero. They are settled here because strtod converts
  // nothing in them and would lose the sign.
  if (mantissa_digits == 0) return {RealToken::kValue, negative ? -0.0 : 0.0};
  // A token that passed the checks above is in a subset of strtod's syntax,
  // whose conversion is correctly rounded: an independent reference.
  const std::string text(token);
  const double value = std::strtod(text.c_str(), nullptr);
  // Only results that are too large are errors; "1e-999" is a value, zero.
  if (std::isinf(value)) return {RealToken::kOverflow, 0};
  return {RealToken::kValue, value};
}

ReaderModel::ReaderModel(std::string_view input, int refusal)
    : input_(input), refusal_(refusal) {}

int ReaderModel::Next() {
  if (at_end_) return kEnd;
  if (position_ == input_.size()) {
    at_end_ = true;
    refused_ = refusal_ != 0;
    return kEnd;
  }
  const auto byte = static_cast<unsigned char>(input_[position_]);
  // The position stays put and refused_ stays false, so a refusal due after the last byte is never
  // met once a 0x1A comes first.
  if (byte == kCtrlZ) {
    at_end_ = true;
    return kEnd;
  }
  ++position_;
  return byte;
}

std::string ReaderModel::Token(std::size_t limit) {
  int byte = Next();
  while (byte != kEnd && IsSeparator(byte)) byte = Next();
  std::string token;
  while (byte != kEnd) {
    if (IsSeparator(byte)) {
      // The separator may be the line break DiscardLine looks for. If it were lost in "5\n7\n",
      // the read of 5 would also swallow the 7.
      PutBack();
      break;
    }
    token.push_back(static_cast<char>(byte));
    // Stops without looking further: with a limit of 32, a 40-byte word gives its first 32 bytes
    // and leaves 8 unread.
    if (token.size() == limit) break;
    byte = Next();
  }
  return token;
}

void ReaderModel::DiscardLine() {
  for (int byte = Next(); byte != kEnd; byte = Next()) {
    if (byte == kLf) return;
    if (byte == kCr) {
      const int after = Next();
      // Next does not advance at the end, so there is nothing to put back then. Looking past a
      // final CR can itself run into the refusal.
      if (after != kEnd && after != kLf) PutBack();
      return;
    }
  }
}

LineOutcome ReaderModel::Refused() const {
  if (!refused_) return std::nullopt;
  return ReadError{ErrorClass::kInOutError, refusal_};
}

IntegerOutcome ReaderModel::ReadIntegerLine(AtEnd at_end) {
  const std::string token = Token(kIntegerLimit);
  if (LineOutcome refused = Refused()) return *refused;
  if (token.empty()) {
    if (at_end == AtEnd::kFails) return kPastEnd;
    return 0;
  }
  const std::optional<std::int32_t> value = IntegerTokenValue(token);
  // Returns before DiscardLine, so for "12x 7" the next read finds the 7.
  if (!value) return kNoNumber;
  DiscardLine();
  if (LineOutcome refused = Refused()) return *refused;
  return *value;
}

RealOutcome ReaderModel::ReadRealLine(AtEnd at_end) {
  const std::string token = Token(kRealLimit);
  if (LineOutcome refused = Refused()) return *refused;
  if (token.empty()) {
    if (at_end == AtEnd::kFails) return kPastEnd;
    return 0.0;
  }
  const RealToken real = RealTokenValue(token);
  if (real.kind == RealToken::kInvalid) return kNoNumber;
  if (real.kind == RealToken::kOverflow) return kOverflow;
  DiscardLine();
  if (LineOutcome refused = Refused()) return *refused;
  return real.value;
}

LineOutcome ReaderModel::WaitForLine() {
  DiscardLine();
  return Refused();
}

}  // namespace fuzz
