#include "consoleio/real_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "consoleio/real_digits_choice.h"
#include "consoleio/testing/real_digit_samples.h"

namespace consoleio {
namespace {

// The path this build's console uses; the number syntax and fixed-point
// tests run on it, too.
const testing::RealDigitPath kChosen = {real_digits::ParseDecimal,
                                        real_digits::Format};

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

const struct {
  std::string_view text;
  std::optional<double> value;
} kDecimals[] = {
    {"1e0", 1.0},
    {"125e-3", 0.125},
    {"109650e-3", 109.65},
    {"17976931348623157e292", DBL_MAX},
    {"17976931348623159e292", std::nullopt},  // rounds to 2^1024
    {"22250738585072011e-324", 0x0.fffffffffffffp-1022},
    {"22250738585072012e-324", DBL_MIN},
    {"49406564584124654e-340", DBL_TRUE_MIN},
    {"24703282292062328e-340", DBL_TRUE_MIN},    // just above half of it
    {"24703282292062327e-340", std::nullopt},    // just below: 0
    {"9007199254740993e0", 9007199254740992.0},  // a tie, to even
    {"9007199254740995e0", 9007199254740996.0},
};

TEST(RealDigitsTest, ParsesDecimalsCorrectlyRounded) {
  for (const auto& c : kDecimals) {
    SCOPED_TRACE(c.text);
    std::optional<double> value = kChosen.parse(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_EQ(Bits(*value), Bits(*c.value)) << *value;
    }
  }
}

const struct {
  double value;
  DigitForm form;
  int precision;
  std::string_view text;
} kFormats[] = {
    {0.1, DigitForm::kFixed, 30, "0.100000000000000005551115123126"},
    {0.1, DigitForm::kScientific, 0, "1e-01"},
    {8.4, DigitForm::kFixed, 17, "8.40000000000000036"},
    {0x1p-18, DigitForm::kFixed, 17, "0.00000381469726562"},  // a tie, to even
    {0x3p-18, DigitForm::kFixed, 17, "0.00001144409179688"},
    {2.5, DigitForm::kFixed, 0, "2"},
    {1e22 / 3, DigitForm::kFixed, 2, "3333333333333333508096.00"},
    {0x1p120, DigitForm::kScientific, 17, "1.32922799578491587e+36"},
    {DBL_MAX, DigitForm::kScientific, 5, "1.79769e+308"},
    {DBL_TRUE_MIN, DigitForm::kScientific, 60,
     "4.940656458412465441765687928682213723650598026143247644255857e-324"},
};

TEST(RealDigitsTest, FormatsTheExactBinaryValue) {
  for (const auto& c : kFormats) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(kChosen.format(c.value, c.form, c.precision), c.text);
  }
}

// Random decimals and values give the same results as on every other
// platform, whichever path the build chose: the digest was taken from both
// paths of a native build, which real_digits_paths_test holds to each other.
constexpr std::uint64_t kSampleSeed = 20260101;
constexpr int kSampleCount = 20'000;
constexpr std::uint64_t kSampleDigest = 1936528273151539877U;

TEST(RealDigitsTest, RandomSamplesGiveTheCommonDigest) {
  EXPECT_EQ(testing::RealDigitDigest(kChosen, kSampleSeed, kSampleCount),
            kSampleDigest);
}

}  // namespace
}  // namespace consoleio
