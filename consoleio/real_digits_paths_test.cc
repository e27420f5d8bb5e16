// Built where the standard library has floating-point from_chars and
// to_chars: the C library's path against it, sample by sample.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "consoleio/real_digits.h"
#include "consoleio/testing/real_digit_samples.h"

namespace consoleio {
namespace {

constexpr int kSamples = 100'000;

TEST(RealDigitPathsTest, ParsesAgree) {
  testing::RealDigitSamples samples(1);
  int failures = 0;
  // Stops after ten disagreements, so a path that is wrong throughout gives ten messages instead
  // of 100,000.
  for (int i = 0; i < kSamples && failures < 10; ++i) {
    const std::string text = samples.NextDecimal();
    std::optional<double> expected = charconv_digits::ParseDecimal(text);
    std::optional<double> actual = libc_digits::ParseDecimal(text);
    // Comparing the optionals covers refusals too: two empty results agree, while an empty one
    // against a value counts as a failure.
    if (expected != actual) {
      ++failures;
      ADD_FAILURE() << text;
    }
  }
}

TEST(RealDigitPathsTest, FormatsAgree) {
  testing::RealDigitSamples samples(2);
  int failures = 0;
  for (int i = 0; i < kSamples && failures < 10; ++i) {
    const testing::FormatSample s = samples.NextFormat();
    const std::string expected =
        charconv_digits::Format(s.value, s.form, s.precision);
    const std::string actual =
        libc_digits::Format(s.value, s.form, s.precision);
    if (expected != actual) {
      ++failures;
      // The value appears as its bit pattern in decimal, because a stream prints a double with six
      // significant digits by default, too few to tell a sample from its neighbours.
      ADD_FAILURE() << std::bit_cast<std::uint64_t>(s.value) << ": " << expected
                    << " != " << actual;
    }
  }
}

}  // namespace
}  // namespace consoleio
