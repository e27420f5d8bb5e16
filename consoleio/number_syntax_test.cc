/*
 * Feeds tables of tokens to the integer and real parsers and compares the results with fixed
 * expectations. Valid integers serve two tests, one for the value and one for the syntax check
 * alone, while refused ones are split by whether the syntax or only the range fails. Reals are
 * sorted by their three outcomes: a value, an overflow or no number. Real values are compared by
 * bit pattern, so the sign of a zero and the last bit of a rounding both count. A new token
 * belongs in the table whose outcome it shares.
 */
#include "consoleio/number_syntax.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace consoleio {
namespace {

// Doubles compared by their bits, so that -0.0 and 0.0 differ.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

struct IntegerCase {
  std::string_view token;
  std::int32_t value;
};

// Hexadecimal tokens are bit patterns: $80000000 is 2^31 as an unsigned number and becomes -2^31,
// and $FFFFFFFE becomes -2. The decimal 2147483648 has no such reading and is out of range.
const IntegerCase kIntegers[] = {
    {"42", 42},
    {"+42", 42},
    {"0042", 42},
    {"-0", 0},
    {"+0", 0},
    {"-7", -7},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"+2147483647", 2147483647},
    // Leading zeros do not count against the range, whatever their number.
    {"000000000000000000000000000000000000000002147483647", 2147483647},
    {"-00000000000000000000000000000000000000002147483648", INT32_MIN},
    {"0x1F", 31},
    {"0X1F", 31},
    {"$1f", 31},
    {"x1F", 31},
    {"X1f", 31},
    {"$aBcD", 0xABCD},
    {"$0", 0},
    {"x0", 0},
    {"0x0", 0},
    {"$7FFFFFFF", 2147483647},
    {"$80000000", INT32_MIN},
    {"$FFFFFFFF", -1},
    {"$FFFFFFFE", -2},
    {"0x00000000000000000000000000000000FFFFFFFF", -1},
};

TEST(ParseIntegerTest, ReadsValidTokens) {
  for (const IntegerCase& c : kIntegers) {
    SCOPED_TRACE(c.token);
    // Comparing whole optionals lets an empty result fail the check without being dereferenced.
    EXPECT_EQ(ParseInteger(c.token), std::optional<std::int32_t>(c.value));
  }
}

// Tokens that break the integer syntax.
const std::string_view kNoIntegers[] = {
    "",
    "-",
    "+",
    "$",
    "x",
    "X",
    "0x",
    "0X",
    // A sign before the hexadecimal form.
    "-$10",
    "+0x10",
    "-0x1F",
    "+$1",
    "-x1",
    // A second sign, also where from_chars would take one.
    "+-5",
    "-+5",
    "--5",
    "++5",
    "$-1",
    "$+1",
    "0x-1",
    "x+1",
    // A doubled or misplaced prefix.
    "$$1",
    "0x0x1",
    "0$1",
    "1x",
    "00x1",
    // Anything but digits.
    "2.5",
    "zwei",
    "12abc",
    "1e3",
    "$1G",
    "0xg",
    "1_000",
    "42 ",
    " 42",
};

// Whole numbers out of range, never wrapped.
const std::string_view kIntegersOutOfRange[] = {
    "2147483648", "-2147483649",        "4294967295", "99999999999999999999999",
    "$100000000", "0x0000000100000000", "$FFFFFFFFF",
};

// ParseInteger is empty for both tables, so only IsIntegerSyntax tells them apart. "0$1" starts
// with no hex prefix, is tried as decimal and breaks at the "$"; "$100000000" is well formed but
// needs 33 bits.
TEST(ParseIntegerTest, RefusesTokensOutsideTheSyntaxOrRange) {
  for (std::string_view token : kNoIntegers) {
    SCOPED_TRACE(token);
    EXPECT_EQ(ParseInteger(token), std::nullopt);
    EXPECT_FALSE(IsIntegerSyntax(token));
  }
  for (std::string_view token : kIntegersOutOfRange) {
    SCOPED_TRACE(token);
    EXPECT_EQ(ParseInteger(token), std::nullopt);
    // 4294967295 would fit 32 unsigned bits, but decimal tokens are read as signed, so it is
    // refused although $FFFFFFFF is accepted as -1.
    EXPECT_TRUE(IsIntegerSyntax(token));
  }
}

TEST(IsIntegerSyntaxTest, HoldsForEveryValidToken) {
  for (const IntegerCase& c : kIntegers) {
    SCOPED_TRACE(c.token);
    EXPECT_TRUE(IsIntegerSyntax(c.token));
  }
}

struct RealCase {
  std::string_view token;
  double value;
};

// The decade is the scale plus the digit count less one. "0.00001e313" leaves the digit "1" with
// scale 313 - 5 = 308, so it is 1e308 and fits although its exponent alone would not. "1e-400" has
// decade -400, just inside the reach, and becomes 0 only after the conversion finds it out of
// range; "1e-9999" saturates at -407 and is decided without converting. 9007199254740993 is 2^53 +
// 1, half-way between two doubles, and goes to the even one below; a nonzero digit far behind the
// point tips it to the one above.
const RealCase kReals[] = {
    {"1000", 1000.0},
    {"1000.50", 1000.5},
    {"1e3", 1000.0},
    {"1E+3", 1000.0},
    {"1e-3", 0.001},
    {"+2.5", 2.5},
    {"-2.5e-3", -0.0025},
    {"007", 7.0},
    {".5", 0.5},
    {"5.", 5.0},
    {"1.e5", 1e5},
    {".1e1", 1.0},
    {"0.1", 0.1},
    // Both digit runs may be empty; the sign still counts.
    {".", 0.0},
    {"E5", 0.0},
    {"e5", 0.0},
    {".E1", 0.0},
    {"+.", 0.0},
    {"+e5", 0.0},
    {"-.", -0.0},
    {"-E5", -0.0},
    {"-.E-1", -0.0},
    {"-0", -0.0},
    {"-0.000", -0.0},
    // A zero stays zero whatever its exponent.
    {"0e9999", 0.0},
    {"0.000e99999999999999999999", 0.0},
    {"-0e99999999999999999999", -0.0},
    // Too small for a subnormal: a zero with the token's sign.
    {"1e-400", 0.0},
    {"-1e-400", -0.0},
    {"1e-9999", 0.0},
    {"1e-99999999999999999999", 0.0},
    {"2.4703282292062327e-324", 0.0},
    {"0.00000000000000000000000000000000000000000001e-281", 0.0},
    // Subnormals come back as values.
    {"2.4703282292062328e-324", DBL_TRUE_MIN},
    {"4.9406564584124654e-324", DBL_TRUE_MIN},
    {"-4.9406564584124654e-324", -DBL_TRUE_MIN},
    {"1e-320", 1e-320},
    {"2.2250738585072014e-308", DBL_MIN},
    // The largest double and the digits around it.
    {"1.7976931348623157e308", DBL_MAX},
    {"1.7976931348623158e308", DBL_MAX},
    {"-1.7976931348623157e308", -DBL_MAX},
    // The decade comes from the digits and the exponent together.
    {"10000000000000000000000000000000e-30", 10.0},
    {"0.000000000000000000000000000001e310", 1e280},
    {"0.00001e313", 1e308},
    {"1e0000000000000000000000000000000000000000000001", 10.0},
    {"1e-0000000000000000000000000000005", 1e-5},
    {"00000000000000000000000000000000000000000000000000000000000001.5", 1.5},
    {"123456789012345678901234567890e-20", 1234567890.1234567890},
    // Correctly rounded, ties to even.
    {"9007199254740993", 9007199254740992.0},
    {"9007199254740995", 9007199254740996.0},
    {"9007199254740993.0000000000000000000000000000000000000001",
     9007199254740994.0},
    {"12345678901234567890", 12345678901234567890.0},
};

TEST(ParseRealTest, ReadsValidTokens) {
  for (const RealCase& c : kReals) {
    SCOPED_TRACE(c.token);
    RealParse parse = ParseReal(c.token);
    EXPECT_EQ(parse.status, RealStatus::kValue);
    // A plain comparison would take -0.0 for 0.0 and miss a lost sign.
    EXPECT_EQ(Bits(parse.value), Bits(c.value)) << parse.value;
  }
}

// These reach the overflow by different ways. "1e9999" saturates at 406 and is past the decade
// limit of 400 at once, while "1e400" and "1e309" go through the conversion and count as too large
// because their decade is positive. "1000e306" has decade 306 + 4 - 1 = 309.
const std::string_view kOverflows[] = {
    "1e400",
    "-1e400",
    "1e309",
    "1e9999",
    "1e99999999999999999999",
    "-1e99999999999999999999",
    "1.7976931348623159e308",
    "-1.7976931348623159e308",
    "1000e306",
    "100000000000000000000000000000000000000000000000000000000000e250",
    ".000000000000000000000000000000000000000001e351",
};

// Only the status is compared, since the value has no meaning for an overflow; the sign of the
// token makes no difference to the outcome.
TEST(ParseRealTest, ReportsValuesBeyondTheLargestDouble) {
  for (std::string_view token : kOverflows) {
    SCOPED_TRACE(token);
    EXPECT_EQ(ParseReal(token).status, RealStatus::kOverflow);
  }
}

// 2^-1075, half of the smallest subnormal, in full.
const std::string kHalfTrueMinDigits =
    "2.4703282292062327208828439643411068618252990130716238221279284125033775"
    "363510437593264991818081799618989828234772285886546332835517796989819938"
    "739800539093906315035659515570226392290858392449105184435931802849936536"
    "152500319370457678249219365623669863658480757001585769269903706311928279"
    "558551332927834338409351978015531246597263579574622766465272827220056374"
    "006485499977096599470454020828166226237857393450736339007967761930577506"
    "740176324673600968951340535537458516661134223766678604162159680461914467"
    "291840300530057530849048765391711386591646239524912623653881879636239373"
    "280423891018672348497668235089863388587925628302755995657524455507255189"
    "313690836254779186948667994968324049705821028513185451396213837722826145"
    "437693412532098591327667236328125";

// 2^1024 - 2^970, half-way between the largest double and 2^1024, in full.
const std::string kHalfAboveMax =
    "179769313486231580793728971405303415079934132710037826936173778980444968"
    "292764750946649017977587207096330286416692887910946555547851940402630657"
    "488671505820681908902000708383676273854845817711531764475730270069855571"
    "366959622842914819860834936475292719074168444365510704342711559699508093"
    "042880177904174497792";

// Half of the smallest subnormal ties between 0 and that subnormal, and 0 is the even side; one
// more digit "1" at the end lifts it over the tie. At the other end the largest double has an odd
// significand, so its tie goes up to 2^1024, which is an overflow.
TEST(ParseRealTest, ExactHalfwayPointsRoundToEven) {
  std::string below_half_above_max = kHalfAboveMax;
  // The last digit goes from 2 to 1, which makes the integer smaller by one and brings it back to
  // the largest double.
  below_half_above_max.back() = '1';
  // The tokens are owning strings because some are put together here; ParseReal takes only a view
  // of them.
  const struct {
    std::string token;
    RealParse expected;
  } cases[] = {
      {kHalfTrueMinDigits + "e-324", {RealStatus::kValue, 0.0}},
      {"-" + kHalfTrueMinDigits + "e-324", {RealStatus::kValue, -0.0}},
      {kHalfTrueMinDigits + "1e-324", {RealStatus::kValue, DBL_TRUE_MIN}},
      {kHalfAboveMax, {RealStatus::kOverflow, 0.0}},
      {"-" + kHalfAboveMax, {RealStatus::kOverflow, 0.0}},
      {below_half_above_max, {RealStatus::kValue, DBL_MAX}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    RealParse parse = ParseReal(c.token);
    ASSERT_EQ(parse.status, c.expected.status);
    // An overflow carries no meaningful value, so bits are compared for values only.
    if (parse.status == RealStatus::kValue) {
      EXPECT_EQ(Bits(parse.value), Bits(c.expected.value)) << parse.value;
    }
  }
}

// Each token either lacks digits the syntax demands or leaves bytes over. "1e+-5" has its one
// exponent sign taken and then finds no digit, "1e5.5" is complete after "1e5" with ".5" left, and
// "0x10" stops after the "0". Names such as "INF" and "nan" begin with no digit, point or exponent
// letter, so nothing of them is taken.
const std::string_view kNoReals[] = {
    "",      "+",    "-",   "1,5", "1.5.2", "..",       "1e",    "1e+",
    "1e-",   "E",    "e",   "-e",  ".e",    "+E+",      "1e+-5", "1e5.5",
    "1e5e5", "1E5E", "+-1", "--1", "-+.",   "$10",      "0x10",  "0x1p3",
    "INF",   "NAN",  "inf", "nan", "-inf",  "infinity", "1d5",   "1f",
    "1_000", "1 5",  " 1",  "1 ",  "zwei",
};

TEST(ParseRealTest, RefusesTokensOutsideTheSyntax) {
  for (std::string_view token : kNoReals) {
    SCOPED_TRACE(token);
    EXPECT_EQ(ParseReal(token).status, RealStatus::kInvalid);
  }
}

}  // namespace
}  // namespace consoleio
