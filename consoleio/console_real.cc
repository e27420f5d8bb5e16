// The console's operations on reals (console.h), apart from the integer
// ones in console.cc so that a program that reads and writes no reals links
// none of the exact conversions between doubles and decimal text, whose
// runtime members set themselves up on every start.
#include <cstddef>

#include "consoleio/console.h"
#include "consoleio/fixed_format.h"
#include "consoleio/number_syntax.h"

namespace consoleio {

namespace {

constexpr std::size_t kRealTokenLimit = 64;

}  // namespace

// As in console.cc, the public operations take their own return address.

double Console::ReadRealLine(AtEnd at_end) {
  return *ReadReal(at_end, true, __builtin_return_address(0));
}

std::optional<double> Console::TryReadRealLine(AtEnd at_end) {
  return ReadReal(at_end, false, __builtin_return_address(0));
}

void Console::WriteFixed(double value, std::int32_t width,
                         std::int32_t decimals) {
  output_.Append(FormatFixed(value, width, decimals));
}

std::optional<double> Console::ReadReal(AtEnd at_end, bool no_number_fails,
                                        const void* call_site) {
  std::string_view token = ReadToken(kRealTokenLimit, at_end, call_site);
  if (token.empty()) return 0.0;
  RealParse parse = ParseReal(token);
  if (parse.status == RealStatus::kOverflow) {
    throw ConsoleError::Overflow(call_site);
  }
  if (parse.status == RealStatus::kInvalid) {
    if (no_number_fails) {
      throw ConsoleError::InOut(kInvalidNumericInputError, call_site);
    }
    DiscardLine(call_site);
    return std::nullopt;
  }
  DiscardLine(call_site);
  return parse.value;
}

}  // namespace consoleio
