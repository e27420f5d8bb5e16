/*
 * Reads fields by shortening one view from the front: every read goes through Bytes, so the order
 * of calls decides which bytes a field gets.
 */
#include "fuzz/fuzz_input.h"

#include <algorithm>
#include <bit>

namespace fuzz {

FuzzInput::FuzzInput(const std::uint8_t* data, std::size_t size)
    : bytes_(reinterpret_cast<const char*>(data), size) {}

std::uint8_t FuzzInput::Byte() {
  std::string_view byte = Bytes(1);
  return byte.empty() ? 0 : static_cast<std::uint8_t>(byte[0]);
}

std::string_view FuzzInput::Bytes(std::size_t count) {
  // The clamp keeps remove_prefix within the view: a count of 5 with 3 left takes 3.
  std::string_view taken = bytes_.substr(0, std::min(count, bytes_.size()));
  bytes_.remove_prefix(taken.size());
  return taken;
}

std::int32_t FuzzInput::Int32() {
  std::uint32_t pattern = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    pattern |= static_cast<std::uint32_t>(Byte()) << shift;
  }
  return static_cast<std::int32_t>(pattern);
}

double FuzzInput::Double() {
  std::uint64_t pattern = 0;
  for (int shift = 0; shift < 64; shift += 8) {
    // Widened before the shift, as an int cannot be shifted by 32 or more.
    pattern |= static_cast<std::uint64_t>(Byte()) << shift;
  }
  return std::bit_cast<double>(pattern);
}

std::string_view FuzzInput::Rest() { return Bytes(bytes_.size()); }

std::vector<std::string_view> SplitArguments(std::string_view bytes) {
  std::vector<std::string_view> arguments;
  if (bytes.empty()) return arguments;
  for (;;) {
    const std::size_t end = bytes.find('\0');
    arguments.push_back(bytes.substr(0, end));
    // Tested after the push, so "a\0" gives "a" and then an empty argument.
    if (end == std::string_view::npos) return arguments;
    bytes.remove_prefix(end + 1);
  }
}

}  // namespace fuzz
