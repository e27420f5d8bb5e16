// The fields of the texts numbrill writes for paper and for spreadsheets:
// a text padded with blanks to its column's width, a number in tenths with
// the German decimal comma, and a decimal integer read back. The worksheet,
// the record of answers and its summary each lay out their own lines from
// these.
#ifndef NUMBRILL_TEXT_FIELDS_H_
#define NUMBRILL_TEXT_FIELDS_H_

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace numbrill {

// `text` with blanks before it up to `width`; a longer text is kept whole.
std::string PadLeft(std::string_view text, std::size_t width);

// `text` with blanks after it up to `width`; a longer text is kept whole.
std::string PadRight(std::string_view text, std::size_t width);

// `numerator / denominator` to a tenth, rounded half up, with the decimal
// comma: "87,5". Requires numerator >= 0 and denominator > 0.
std::string TenthsText(std::int64_t numerator, std::int64_t denominator);

// The decimal integer that is the whole of `text`, with a '-' first for a
// signed type; empty for any other text (no '+', no blank, no hexadecimal)
// and for a value beyond Integer.
template <typename Integer>
std::optional<Integer> ReadDecimal(std::string_view text) {
  Integer value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace numbrill

#endif  // NUMBRILL_TEXT_FIELDS_H_
