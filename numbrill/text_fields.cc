#include "numbrill/text_fields.h"

namespace numbrill {

std::string PadLeft(std::string_view text, std::size_t width) {
  std::string padded(width > text.size() ? width - text.size() : 0, ' ');
  padded += text;
  return padded;
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string TenthsText(std::int64_t numerator, std::int64_t denominator) {
  // An odd denominator never puts the quotient halfway between two tenths,
  // so its half may be rounded down.
  const std::int64_t tenths = (numerator + denominator / 2) / denominator;
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

}  // namespace numbrill
