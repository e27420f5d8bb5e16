// Fuzz target: FormatFixed over arbitrary finite doubles, widths and
// decimals.
//
// The input is a mode byte, a double's bits, a width and a number of
// decimals (little-endian 32-bit). The mode can fold the width and the
// decimals into the ranges the programs use and make the value a short
// decimal such as a user types (an integer divided by a power of ten), where
// halves and carries live. In the fixed range the text must be one that the
// stated rules allow (AllowedFixedTexts); beyond it, and for negative
// decimals, it must be an exponent form that reads back as the same double.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "consoleio/fixed_format.h"
#include "fuzz/fixed_oracle.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"

namespace fuzz {
namespace {

constexpr double kFixedLimit = 0x1p120;
constexpr std::int32_t kMaxWidth = 255;

struct Case {
  double value;
  std::int32_t width;
  std::int32_t decimals;
};

Case DecodeCase(FuzzInput& input) {
  const std::uint8_t mode = input.Byte();
  Case c{input.Double(), input.Int32(), input.Int32()};
  if (mode & 1) c.width %= 12;
  if (mode & 2)
    c.decimals =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(c.decimals) % 24);
  if (mode & 4) {
    const auto units = static_cast<std::int32_t>(
        std::bit_cast<std::uint64_t>(c.value) & 0xFFFFFFFF);
    c.value = units / std::pow(10.0, (mode >> 3) & 15);
  }
  return c;
}

std::string DescribeCase(const Case& c, const std::string& text) {
  char value[64];
  std::snprintf(value, sizeof value, "%.17g", c.value);
  return std::string("value ") + value + " width " + std::to_string(c.width) +
         " decimals " + std::to_string(c.decimals) + " gave \"" + text + "\"";
}

// The text without the blanks of the field, which must be exactly as many
// as the field needs.
std::string_view Unpadded(const Case& c, std::string_view text) {
  const std::size_t blanks = text.find_first_not_of(' ');
  Require(blanks != std::string_view::npos, "a text of blanks only");
  std::string_view body = text.substr(blanks);
  const auto field =
      static_cast<std::size_t>(std::min(std::max(c.width, 0), kMaxWidth));
  Require(blanks == (body.size() < field ? field - body.size() : 0),
          "the field is not filled exactly");
  return body;
}

bool IsDigits(std::string_view text) {
  return !text.empty() &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

// -d.dddE+dddd (any number of places, four exponent digits), reading back
// as exactly the value.
void CheckExponentForm(const Case& c, const std::string& text) {
  const std::string body(Unpadded(c, text));
  std::string_view rest = body;
  if (!rest.empty() && rest[0] == '-') rest.remove_prefix(1);
  const std::size_t e = rest.find('E');
  const bool shaped = e != std::string_view::npos && e >= 3 &&
                      IsDigits(rest.substr(0, 1)) && rest[1] == '.' &&
                      IsDigits(rest.substr(2, e - 2)) && rest.size() == e + 6 &&
                      (rest[e + 1] == '+' || rest[e + 1] == '-') &&
                      IsDigits(rest.substr(e + 2));
  if (!shaped) Fail("not an exponent form", DescribeCase(c, text));
  const double back = std::strtod(body.c_str(), nullptr);
  if (std::bit_cast<std::uint64_t>(back) !=
      std::bit_cast<std::uint64_t>(c.value)) {
    Fail("the exponent form does not read back", DescribeCase(c, text));
  }
}

void CheckFixedForm(const Case& c, const std::string& text) {
  const std::vector<std::string> allowed =
      AllowedFixedTexts(c.value, c.width, c.decimals);
  for (const std::string& candidate : allowed) {
    if (text == candidate) return;
  }
  Fail("the fixed-point text breaks the rules",
       DescribeCase(c, text) + ", allowed \"" + allowed.front() + "\"" +
           (allowed.size() > 1 ? " or another rounding of a half" : ""));
}

void CheckSpecial(const Case& c, const std::string& text) {
  const std::string_view expected =
      std::isnan(c.value) ? "Nan" : (c.value < 0 ? "-Inf" : "+Inf");
  if (Unpadded(c, text) != expected) {
    Fail("the text of an infinity or NaN", DescribeCase(c, text));
  }
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const fuzz::Case c = fuzz::DecodeCase(input);
  const std::string text = consoleio::FormatFixed(c.value, c.width, c.decimals);
  if (!std::isfinite(c.value)) {
    fuzz::CheckSpecial(c, text);
  } else if (c.decimals < 0 || std::fabs(c.value) >= fuzz::kFixedLimit) {
    fuzz::CheckExponentForm(c, text);
  } else {
    fuzz::CheckFixedForm(c, text);
  }
  return 0;
}
