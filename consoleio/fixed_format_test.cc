#include "consoleio/fixed_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace consoleio {
namespace {

struct FixedCase {
  double value;
  std::int32_t width;
  std::int32_t decimals;
  std::string_view text;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// The doubles just below 10, 16 and 2^120, where the digit string changes.
const double kBelowTen = std::nextafter(10.0, 0.0);
const double kBelowSixteen = std::nextafter(16.0, 0.0);
const double kBelowFixedLimit = std::nextafter(0x1p120, 0.0);

const FixedCase kCases[] = {
    // The rate as the calculator writes it.
    {8.4, 5, 1, "  8.4"},
    {0.0, 5, 1, "  0.0"},
    {1900.0, 5, 1, "1900.0"},
    {1234.5, 5, 1, "1234.5"},
    // The cut rounds half away from zero, on the exact value's digits.
    {0.25, 5, 1, "  0.3"},
    {2.5, 0, 0, "3"},
    {-2.5, 0, 0, "-3"},
    {1.5, 0, 0, "2"},
    {0.5, 0, 0, "1"},
    {-0.5, 0, 0, "-1"},
    {0.125, 0, 2, "0.13"},
    {-0.125, 0, 2, "-0.13"},
    {0.375, 0, 2, "0.38"},
    {0.4, 0, 0, "0"},
    {0.15, 0, 1, "0.1"},  // 0.14999999999999999444...
    {0.05, 0, 1, "0.1"},  // 0.05000000000000000277...
    // The carry can add an integer digit.
    {9.96, 5, 1, " 10.0"},
    {9.5, 0, 0, "10"},
    {99.95, 0, 1, "100.0"},
    {999.5, 0, 0, "1000"},
    {kBelowTen, 0, 14, "10.00000000000000"},
    // The sign bit decides the sign, even when every digit is 0.
    {-0.04, 5, 1, " -0.0"},
    {-0.0, 5, 1, " -0.0"},
    {-0.4, 0, 0, "-0"},
    // Below 10: 17 places, then zeros.
    {0.1, 0, 20, "0.10000000000000001000"},
    {1.0 / 3.0, 0, 20, "0.33333333333333331000"},
    {kBelowTen, 0, 17, "9.99999999999999822"},
    {kBelowTen, 0, 16, "9.9999999999999982"},
    {kBelowTen, 0, 15, "9.999999999999998"},
    // A tie at 17 places goes to the even digit (2^-18 and 3 * 2^-18 have
    // 18 places); the cut then works on the rounded digits.
    {0x1p-18, 0, 17, "0.00000381469726562"},
    {0x1p-18, 0, 18, "0.000003814697265620"},
    {0x1p-18, 0, 16, "0.0000038146972656"},
    {0x3p-18, 0, 17, "0.00001144409179688"},
    // Rounded twice: 2.49999999999999996e-10 becomes ...25000000 at 17
    // places, and that 5 rounds up at 10.
    {std::nextafter(2.5e-10, 0.0), 0, 10, "0.0000000003"},
    // From 10 on: 17 places after scaling below 16, so 19 significant digits
    // from 10 to 16 times a power of ten and 18 from 16 to 100 times it.
    {10.0, 0, 18, "10.000000000000000000"},
    {10.1, 0, 18, "10.099999999999999640"},
    {kBelowSixteen, 0, 18, "15.999999999999998220"},
    {16.0, 0, 18, "16.000000000000000000"},
    {16.1, 0, 18, "16.100000000000001400"},
    {123456789.123456789, 0, 12, "123456789.123456791000"},
    {0x1p60, 0, 0, "1152921504606846976"},
    {0x1p61, 0, 0, "2305843009213693950"},
    {0x1p63, 0, 0, "9223372036854775810"},
    {0x1p64, 0, 1, "18446744073709551600.0"},
    {1e23, 0, 0, "99999999999999991600000"},
    {0x1p100, 0, 2, "1267650600228229401000000000000.00"},
    {kBelowFixedLimit, 0, 0, "1329227995784915725000000000000000000"},
    {-kBelowFixedLimit, 0, 0, "-1329227995784915725000000000000000000"},
    // Ties after scaling: 16 + 2^-17 and 16 + 3 * 2^-17 have 17 places, one
    // more than 16.xxx keeps.
    {16.0 + 0x1p-17, 0, 17, "16.00000762939453120"},
    {16.0 + 0x3p-17, 0, 17, "16.00002288818359380"},
    // A longer text than the field is written in full; no field at all for
    // a width of 0 or less.
    {1234.5, 3, 1, "1234.5"},
    {4.2, 0, 1, "4.2"},
    {4.2, -5, 1, "4.2"},
    {4.2, kMinInt, 1, "4.2"},
    // Outside the fixed-point range.
    {kInf, 5, 1, " +Inf"},
    {-kInf, 5, 1, " -Inf"},
    {kNan, 5, 1, "  Nan"},
    {-kNan, 0, 0, "Nan"},
    {kInf, 0, -1, "+Inf"},
    {0x1p120, 0, 1, "1.32922799578491587E+0036"},
    {-0x1p120, 28, 1, "  -1.32922799578491587E+0036"},
    {DBL_MAX, 0, 2, "1.79769313486231571E+0308"},
    {1e36, 0, -1, "1.00000000000000004E+0036"},
    {8.4, 0, -1, "8.40000000000000036E+0000"},
    {1e-5, 0, -1, "1.00000000000000008E-0005"},
    {DBL_TRUE_MIN, 0, kMinInt, "4.94065645841246544E-0324"},
    {-0.0, 0, -1, "-0.00000000000000000E+0000"},
};

TEST(FormatFixedTest, WritesTheTable) {
  for (const FixedCase& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.value << " " << c.width << " " << c.decimals);
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
  }
}

// Texts too long for the table: a field of up to 255 blanks, up to 216
// decimals.
struct LongCase {
  double value;
  std::int32_t width;
  std::int32_t decimals;
  std::string text;
};

TEST(FormatFixedTest, CapsWidthAndDecimals) {
  const std::string tenth = "0.10000000000000001" + std::string(199, '0');
  const LongCase cases[] = {
      {1.5, 254, 1, std::string(251, ' ') + "1.5"},
      {1.5, 255, 1, std::string(252, ' ') + "1.5"},
      {1.5, 256, 1, std::string(252, ' ') + "1.5"},
      {1.5, kMaxInt, 0, std::string(254, ' ') + "2"},
      {kNan, 1000, 1, std::string(252, ' ') + "Nan"},
      {0.1, 0, 216, tenth},
      {0.1, 0, 217, tenth},
      {0.1, 0, kMaxInt, tenth},
      {-1.0, 0, kMaxInt, "-1." + std::string(216, '0')},
      {0.1, 1000, 1000, std::string(255 - tenth.size(), ' ') + tenth},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.value << " " << c.width << " " << c.decimals);
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text);
  }
}

}  // namespace
}  // namespace consoleio
