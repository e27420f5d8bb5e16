#include "rendix/rate_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "consoleio/fixed_format.h"

namespace rendix {
namespace {

// The text of the general formatter, which a rate's text must equal.
std::string Formatted(double percent, char decimal_mark) {
  std::string text = consoleio::FormatFixed(percent, 0, 1);
  std::replace(text.begin(), text.end(), '.', decimal_mark);
  return text;
}

// A rate as SearchRate gives it: its tenths divided by ten.
double Percent(std::int64_t tenths) { return static_cast<double>(tenths) / 10; }

TEST(RateTextTest, IsTheFixedPointTextWithOneDecimal) {
  struct Case {
    double percent;
    char mark;
    const char* text;
  };
  const Case cases[] = {
      {0.0, '.', "0.0"},
      {0.5, ',', "0,5"},
      {8.4, ',', "8,4"},
      {25.9, '.', "25.9"},
      {1900.0, '.', "1900.0"},
      {Percent(99999999999999), ',', "9999999999999,9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RateText(c.percent, c.mark), c.text) << c.percent;
  }
}

// Every whole number of tenths up to 10^5, random ones up to 10^18 and the
// numbers around the direct text's limit give the general formatter's text.
TEST(RateTextTest, EqualsTheGeneralFormatterForEveryTenths) {
  for (std::int64_t tenths = 0; tenths <= 100000; ++tenths) {
    ASSERT_EQ(RateText(Percent(tenths), ','), Formatted(Percent(tenths), ','))
        << tenths;
  }
  std::mt19937_64 random(19);
  for (int draw = 0; draw < 50000; ++draw) {
    const int digits = static_cast<int>(random() % 18) + 1;
    std::int64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    const auto tenths = static_cast<std::int64_t>(random() % limit);
    ASSERT_EQ(RateText(Percent(tenths), '.'), Formatted(Percent(tenths), '.'))
        << tenths;
  }
  for (std::int64_t tenths = 99999999999000; tenths <= 100000000001000;
       ++tenths) {
    ASSERT_EQ(RateText(Percent(tenths), '.'), Formatted(Percent(tenths), '.'))
        << tenths;
  }
}

}  // namespace
}  // namespace rendix
