/*
 * Pins the edges of padding, rounding and integer reading: a text at or over its width, quotients
 * next to a rounding step, and texts that are only partly a number.
 */
#include "numbrill/text_fields.h"

#include <cstdint>

#include "gtest/gtest.h"

namespace numbrill {
namespace {

TEST(TextFieldsTest, PadsToTheWidthAndKeepsALongerTextWhole) {
  EXPECT_EQ(PadLeft("12", 4), "  12");
  EXPECT_EQ(PadRight("12", 4), "12  ");
  EXPECT_EQ(PadLeft("12345", 4), "12345");
  EXPECT_EQ(PadRight("12345", 4), "12345");
  EXPECT_EQ(PadLeft("", 0), "");
}

TEST(TextFieldsTest, TenthsAreRoundedHalfUpWithTheDecimalComma) {
  struct Case {
    std::int64_t numerator;
    std::int64_t denominator;
    const char* text;
  };
  // The quotient counts tenths, so 875 / 1 is "87,5". For 1000 / 16 the code computes (1000 + 8) /
  // 16 = 63, hence "6,3".
  const Case cases[] = {
      {0, 1, "0,0"},
      {875, 1, "87,5"},
      {5, 10, "0,1"},
      {4, 10, "0,0"},
      {15, 10, "0,2"},
      {2000, 3, "66,7"},
      {1000, 3, "33,3"},
      {1000, 8, "12,5"},
      {1000, 16, "6,3"},
      {7000, 7, "100,0"},
      {149'999'999, 100'000'000, "0,1"},
      {150'000'000, 100'000'000, "0,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.numerator) + "/" +
                 std::to_string(c.denominator));
    EXPECT_EQ(TenthsText(c.numerator, c.denominator), c.text);
  }
}

TEST(TextFieldsTest, ReadsADecimalIntegerThatIsTheWholeText) {
  EXPECT_EQ(ReadDecimal<std::int32_t>("-17"), -17);
  EXPECT_EQ(ReadDecimal<std::int32_t>("007"), 7);
  EXPECT_EQ(ReadDecimal<std::int32_t>("2147483647"), 2147483647);
  EXPECT_EQ(ReadDecimal<std::uint64_t>("18446744073709551615"),
            18446744073709551615U);
  // from_chars reads the 5 of "5 " and the 0 of "0x10" without an error; they are refused because
  // ptr stops short of the end.
  for (const char* text : {"", "-", "+5", " 5", "5 ", "0x10", "$10", "1,5"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadDecimal<std::int32_t>(text), std::nullopt);
  }
  EXPECT_EQ(ReadDecimal<std::int32_t>("2147483648"), std::nullopt);
  EXPECT_EQ(ReadDecimal<std::uint64_t>("-1"), std::nullopt);
}

}  // namespace
}  // namespace numbrill
