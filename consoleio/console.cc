#include "consoleio/console.h"

#include <charconv>

#include "consoleio/number_syntax.h"

namespace consoleio {

namespace {

constexpr std::size_t kIntegerTokenLimit = 32;
constexpr std::string_view kLineEnd = "\r\n";
// The longest 32-bit integer in decimal: -2147483648.
constexpr std::size_t kIntegerDigits = 11;

}  // namespace

Console::Console(ByteSource& input, ByteSink& output)
    : input_(input), output_(output) {}

// The public operations take their own return address: see "Call sites" in
// console.h.

std::int32_t Console::ReadIntegerLine(AtEnd at_end) {
  return *ReadInteger(at_end, true, __builtin_return_address(0));
}

std::optional<std::int32_t> Console::TryReadIntegerLine(AtEnd at_end) {
  return ReadInteger(at_end, false, __builtin_return_address(0));
}

void Console::WaitForLine() { DiscardLine(__builtin_return_address(0)); }

RowRead Console::ReadRow(std::string& row, std::size_t limit) {
  const RowRead read = input_.TakeRow(row, limit);
  CheckInput(__builtin_return_address(0));
  return read;
}

void Console::WriteInteger(std::int32_t value) {
  // The digits go straight into the buffer when it has room for any value;
  // only near its end are they formatted apart and appended.
  if (char* room = output_.Reserve(kIntegerDigits)) {
    output_.Commit(static_cast<std::size_t>(
        std::to_chars(room, room + kIntegerDigits, value).ptr - room));
    return;
  }
  char digits[kIntegerDigits];
  const std::to_chars_result result =
      std::to_chars(digits, digits + kIntegerDigits, value);
  output_.Append(std::string_view(digits, result.ptr - digits));
}

void Console::WriteLineEnd() {
  output_.Append(kLineEnd);
  EndStatement(__builtin_return_address(0));
}

void Console::FlushOutput() { EndStatement(__builtin_return_address(0)); }

bool Console::has_memory() const {
  return input_.has_memory() && output_.has_memory();
}

bool Console::WriteFinal(std::string_view bytes) {
  output_.Append(bytes);
  output_.HandOver();
  return output_.TakeError() == 0;
}

std::string_view Console::ReadToken(std::size_t limit, AtEnd at_end,
                                    const void* call_site) {
  bool found = input_.SkipSeparators();
  last_read_took_token_ = found;
  CheckInput(call_site);
  if (!found) {
    if (at_end == AtEnd::kFails) {
      throw ConsoleError::InOut(kReadPastEndError, call_site);
    }
    return {};
  }
  std::string_view token = input_.TakeToken(limit);
  CheckInput(call_site);
  return token;
}

std::optional<std::int32_t> Console::ReadInteger(AtEnd at_end,
                                                 bool no_number_fails,
                                                 const void* call_site) {
  std::string_view token = ReadToken(kIntegerTokenLimit, at_end, call_site);
  if (token.empty()) return 0;
  std::optional<std::int32_t> value = ParseInteger(token);
  // The report of a token that is no number comes before the rest of its
  // line is read, which could wait for more input.
  if (!value && no_number_fails) {
    throw ConsoleError::InOut(kInvalidNumericInputError, call_site);
  }
  DiscardLine(call_site);
  return value;
}

void Console::DiscardLine(const void* call_site) {
  input_.DiscardLine();
  CheckInput(call_site);
}

void Console::CheckInput(const void* call_site) const {
  if (input_.error() != 0) {
    throw ConsoleError::Refused(input_.error(), call_site);
  }
}

void Console::EndStatement(const void* call_site) {
  output_.Flush();
  if (int error = output_.TakeError()) {
    throw ConsoleError::Refused(error, call_site);
  }
}

void RaiseAtCaller(ErrorClass error_class, int number) {
  throw ConsoleError(error_class, number, __builtin_return_address(0));
}

}  // namespace consoleio
