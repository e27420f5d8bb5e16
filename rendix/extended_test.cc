#include "rendix/extended.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "gtest/gtest.h"
#include "rendix/testing/both_implementations.h"

namespace rendix {

// Sign, exponent field and significand, for failure messages.
std::string Describe(const ExtendedBits& bits) {
  char text[64];
  std::snprintf(text, sizeof text, "%c%04X:%016" PRIX64,
                bits.negative ? '-' : '+', bits.biased_exponent,
                bits.significand);
  return text;
}

// How gtest shows the values.
void PrintTo(const EmulatedExtended& value, std::ostream* out) {
  *out << Describe(value.Bits());
}
void PrintTo(const NativeExtended& value, std::ostream* out) {
  *out << Describe(value.Bits());
}

namespace {

// A double from its sign, exponent field and fraction.
double DoubleOf(bool negative, std::uint64_t field, std::uint64_t fraction) {
  return std::bit_cast<double>(((negative ? std::uint64_t{1} : 0) << 63) |
                               (field << 52) | fraction);
}

constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
constexpr double kMaxDouble = std::numeric_limits<double>::max();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The directed cases hold for both implementations.
template <typename X>
class ExtendedTest : public testing::BothImplementationsTest<X> {
 protected:
  static X D(double value) { return X::FromDouble(value); }
  static X I(std::int64_t value) { return X::FromInteger(value); }
  static X Pow2(int exponent) {
    // 2^exponent from the fields, so that the whole range is reachable.
    if (exponent < -16382) {
      return X::FromBits({false, 0, std::uint64_t{1} << (exponent + 16445)});
    }
    return X::FromBits({false, static_cast<std::uint16_t>(exponent + 16383),
                        std::uint64_t{1} << 63});
  }
};

TYPED_TEST_SUITE(ExtendedTest, testing::BothImplementations);

TYPED_TEST(ExtendedTest, SumsRoundToNearestWithTiesToEven) {
  using X = TypeParam;
  X one = this->I(1);
  // 2^-64 is half a unit of 1's last place: a tie, to the even 1.
  EXPECT_EQ(one + this->Pow2(-64), one);
  // 3 * 2^-64 lies at a tie too, and rounds up to the even neighbour.
  EXPECT_EQ(one + this->Pow2(-64) * this->I(3), one + this->Pow2(-62));
  // Just above the tie rounds up, even when the excess lies far below.
  EXPECT_EQ(one + (this->Pow2(-64) + this->Pow2(-120)), one + this->Pow2(-63));
  // Below 1 the unit halves: 1 - 2^-65 is a tie between the odd 1 - 2^-64
  // and the even 1; 1 - 3 * 2^-65 one between 1 - 2^-64 and the even
  // 1 - 2^-63.
  EXPECT_EQ(one - this->Pow2(-65), one);
  EXPECT_EQ(one - this->Pow2(-65) * this->I(3), one - this->Pow2(-63));
  EXPECT_EQ(one - this->Pow2(-64),
            this->I(2) * (this->I(1) / this->I(2) - this->Pow2(-65)));
  EXPECT_EQ((this->I(1000) - this->I(1000)).Bits(), ExtendedBits{});
}

TYPED_TEST(ExtendedTest, ProductsAndQuotientsRoundOnce) {
  using X = TypeParam;
  X third = this->I(1) / this->I(3);
  // 1/3 rounded to 64 bits is 0xAAAA...AB * 2^-65.
  EXPECT_EQ(third.Bits(), (ExtendedBits{false, 16381, 0xAAAAAAAAAAAAAAABU}));
  // 0.084 is not the double 0.084: it is 84/1000 rounded to 64 bits.
  EXPECT_NE(this->I(84) / this->I(1000), this->D(0.084));
  EXPECT_EQ((this->I(84) / this->I(1000) + this->I(1)).ToDouble(), 1.084);
  EXPECT_EQ(this->I(1500) * this->I(1734) / this->I(1734), this->I(1500));
}

TYPED_TEST(ExtendedTest, RoundsToDoubleCorrectly) {
  using X = TypeParam;
  X one = this->I(1);
  EXPECT_EQ((one + this->Pow2(-53)).ToDouble(), 1.0);  // tie, even
  EXPECT_EQ((one + this->Pow2(-53) * this->I(3)).ToDouble(), 1.0 + 0x1p-51);
  EXPECT_EQ((one + this->Pow2(-53) + this->Pow2(-63)).ToDouble(),
            1.0 + 0x1p-52);
  // Subnormal results: half the smallest subnormal is a tie to 0, a little
  // more rounds up.
  EXPECT_EQ(this->Pow2(-1075).ToDouble(), 0.0);
  EXPECT_EQ((this->Pow2(-1075) + this->Pow2(-1100)).ToDouble(), kMinSubnormal);
  EXPECT_EQ((this->Pow2(-1075) * this->I(3)).ToDouble(), 2 * kMinSubnormal);
  EXPECT_TRUE(std::signbit((this->I(0) - this->Pow2(-1080)).ToDouble()));
  // Overflow: the largest double plus less than half a unit stays, a tie
  // goes to the even 2^1024, which is infinity.
  X max = this->D(kMaxDouble);
  EXPECT_EQ((max + this->Pow2(1023 - 54)).ToDouble(), kMaxDouble);
  EXPECT_EQ((max + this->Pow2(1023 - 53)).ToDouble(), kInfinity);
  EXPECT_EQ((this->D(1e300) * this->D(1e300)).ToDouble(), kInfinity);
  EXPECT_EQ((this->I(0) - max * this->I(2)).ToDouble(), -kInfinity);
}

TYPED_TEST(ExtendedTest, RoundsToIntegerWithTiesToEven) {
  using X = TypeParam;
  struct Case {
    X value;
    std::optional<std::int64_t> expected;
  };
  const Case cases[] = {
      {this->D(156.5), 156},
      {this->D(157.5), 158},
      {this->D(-2.5), -2},
      {this->D(-3.5), -4},
      {this->D(0.5), 0},
      {this->D(0.5000001), 1},
      {this->D(-0.4), 0},
      {this->D(1e-300), 0},
      {this->I(std::numeric_limits<std::int64_t>::max()),
       std::numeric_limits<std::int64_t>::max()},
      {this->I(std::numeric_limits<std::int64_t>::min()),
       std::numeric_limits<std::int64_t>::min()},
      // 2^63 - 0.5 is a tie between 2^63 - 1 and the even 2^63, which does
      // not fit; one quarter less rounds down.
      {this->Pow2(63) - this->Pow2(-1), std::nullopt},
      {this->Pow2(63) - this->Pow2(-1) - this->Pow2(-2),
       std::numeric_limits<std::int64_t>::max()},
      // 2^63 - 1.5 is exact, a tie between 2^63 - 2 and 2^63 - 1.
      {this->Pow2(63) - this->I(1) - this->Pow2(-1),
       std::numeric_limits<std::int64_t>::max() - 1},
      {this->I(std::numeric_limits<std::int64_t>::min()) - this->I(1),
       std::nullopt},
      {this->D(1e19), std::nullopt},
      {this->D(kInfinity), std::nullopt},
      {this->D(-kInfinity), std::nullopt},
      {this->D(kInfinity) - this->D(kInfinity), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.RoundToInt64(), c.expected) << Describe(c.value.Bits());
  }
}

TYPED_TEST(ExtendedTest, ComparesExactlyWithDoubles) {
  using X = TypeParam;
  X tenth = this->I(1) / this->I(10);
  EXPECT_TRUE(tenth != 0.1);
  EXPECT_TRUE(tenth < 0.1);  // 0.1 as a double lies above 1/10
  EXPECT_TRUE(this->D(0.1) == 0.1);
  EXPECT_TRUE(this->D(-0.0) == 0.0);
  EXPECT_TRUE(this->D(kInfinity) > kMaxDouble);
  X nan = this->D(kInfinity) - this->D(kInfinity);
  EXPECT_TRUE(nan.IsNan());
  EXPECT_FALSE(nan < 1.0);
  EXPECT_FALSE(nan >= 1.0);
  EXPECT_FALSE(nan == nan);
  EXPECT_EQ(this->D(-5.0).Abs(), this->D(5.0));
}

// Operands for the comparison of the two implementations: all classes of
// values, with exponents and significands chosen to reach the format's edges,
// exact ties and cancellations, not only typical values.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  // Every draw is a statement of its own: the order in which the operands of
  // one expression are evaluated is unspecified, and the stream must be the
  // same on every platform.
  ExtendedBits Next() {
    std::uint64_t kind = Below(12);
    bool negative = Coin();
    switch (kind) {
      case 0:
        return {negative, 0, 0};
      case 1:
        return {negative, 0x7FFF, std::uint64_t{1} << 63};
      case 2: {  // a subnormal extended value
        std::uint64_t significand = Significand();
        return {negative, 0, significand >> (1 + Below(63))};
      }
      case 3: {  // near the bottom or the top of the exponent range
        bool bottom = Coin();
        std::uint64_t offset = Below(80);
        return {
            negative,
            static_cast<std::uint16_t>(bottom ? 1 + offset : 0x7FFE - offset),
            Significand()};
      }
      case 4:
      case 5:
        return NativeLike(DoubleBits());
      case 6:
        return NativeLike(static_cast<double>(Integer()));
      default: {  // an exponent within reach of the others, so they interact
        auto field = static_cast<std::uint16_t>(16383 - 1100 + Below(2200));
        return {negative, field, Significand()};
      }
    }
  }

  // Two operands; one in three times the second lies close to the first.
  std::pair<ExtendedBits, ExtendedBits> NextPair() {
    ExtendedBits first = Next();
    ExtendedBits second = Below(3) == 0 ? Near(first) : Next();
    return {first, second};
  }

  // A value close to `other`: equal, or differing in the last few bits, or by
  // a nearby power of two, for cancellations and near ties.
  ExtendedBits Near(ExtendedBits other) {
    if (other.biased_exponent == 0 || other.biased_exponent == 0x7FFF)
      return Next();
    switch (Below(4)) {
      case 0:
        return other;
      case 1: {
        std::uint64_t mask = (std::uint64_t{1} << Below(12)) - 1;
        other.significand ^= random_() & mask;
        return other;
      }
      case 2:
        other.negative = !other.negative;
        other.significand ^= random_() & 0xF;
        return other;
      default: {
        int shift = static_cast<int>(Below(70)) - 2;
        other.biased_exponent = static_cast<std::uint16_t>(
            std::clamp<int>(other.biased_exponent - shift, 1, 0x7FFE));
        return other;
      }
    }
  }

  double DoubleBits() {
    std::uint64_t kind = Below(6);
    bool negative = Coin();
    std::uint64_t fraction = random_() >> 12;
    switch (kind) {
      case 0:  // subnormal
        return DoubleOf(negative, 0, fraction >> Below(52));
      case 1:  // near the top
        return DoubleOf(negative, 0x7FE - Below(4), fraction);
      case 2:  // a few significant bits: exact ties in products and sums
        return DoubleOf(negative, 1023 - 40 + Below(80),
                        fraction & ~((std::uint64_t{1} << 40) - 1));
      default:
        return DoubleOf(negative, 1 + Below(0x7FE), fraction);
    }
  }

  std::int64_t Integer() {
    auto value = static_cast<std::int64_t>(random_());
    return value >> Below(64);
  }

  std::uint64_t Below(std::uint64_t n) { return random_() % n; }

 private:
  bool Coin() { return (random_() & 1) != 0; }

  // A normalized significand: random, or with a short run of set bits at
  // either end, so that sums and products meet exact halves.
  std::uint64_t Significand() {
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    std::uint64_t kind = Below(4);
    std::uint64_t bits = random_();
    switch (kind) {
      case 0:
        return kTop | (bits & ((std::uint64_t{1} << Below(64)) - 1));
      case 1:
        return kTop | (bits << Below(64));
      case 2:
        return ~std::uint64_t{0} << Below(64) | kTop;
      default:
        return kTop | bits;
    }
  }

  static ExtendedBits NativeLike(double value) {
    return EmulatedExtended::FromDouble(value).Bits();
  }

  std::mt19937_64 random_;
};

bool SameResult(const ExtendedBits& a, const ExtendedBits& b) {
  bool a_nan = a.biased_exponent == 0x7FFF && (a.significand << 1) != 0;
  bool b_nan = b.biased_exponent == 0x7FFF && (b.significand << 1) != 0;
  return a_nan || b_nan ? a_nan == b_nan : a == b;
}

bool SameDouble(double a, double b) {
  return std::isnan(a) || std::isnan(b) ? std::isnan(a) == std::isnan(b)
                                        : std::bit_cast<std::uint64_t>(a) ==
                                              std::bit_cast<std::uint64_t>(b);
}

// The emulation must give the native x87 results bit for bit.
class EmulationAgainstNativeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kNativeExtendedAvailable)
      GTEST_SKIP() << "no native 80-bit format here";
  }

  // Stops a run after this many mismatches; one is a failure already.
  bool TooManyFailures() { return ++failures_ > 10; }

  int failures_ = 0;
};

constexpr int kOperandPairs = 1'500'000;

TEST_F(EmulationAgainstNativeTest, ArithmeticAndComparisons) {
  OperandSource source(20240601);
  for (int i = 0; i < kOperandPairs; ++i) {
    auto [a_bits, b_bits] = source.NextPair();
    EmulatedExtended a = EmulatedExtended::FromBits(a_bits);
    EmulatedExtended b = EmulatedExtended::FromBits(b_bits);
    NativeExtended na = NativeExtended::FromBits(a_bits);
    NativeExtended nb = NativeExtended::FromBits(b_bits);
    ASSERT_EQ(na.Bits(), a_bits)
        << "bits do not pass through long double: " << Describe(a_bits);
    struct Result {
      const char* name;
      ExtendedBits emulated;
      ExtendedBits native;
    };
    const Result results[] = {
        {"+", (a + b).Bits(), (na + nb).Bits()},
        {"-", (a - b).Bits(), (na - nb).Bits()},
        {"*", (a * b).Bits(), (na * nb).Bits()},
        {"/", (a / b).Bits(), (na / nb).Bits()},
    };
    for (const Result& r : results) {
      if (!SameResult(r.emulated, r.native)) {
        ADD_FAILURE() << Describe(a_bits) << ' ' << r.name << ' '
                      << Describe(b_bits) << ": emulated "
                      << Describe(r.emulated) << ", native "
                      << Describe(r.native);
        if (TooManyFailures()) return;
      }
    }
    if ((a <=> b) != (na <=> nb) || !SameDouble(a.ToDouble(), na.ToDouble()) ||
        a.RoundToInt64() != na.RoundToInt64() ||
        a.Abs().Bits() != na.Abs().Bits()) {
      ADD_FAILURE() << "comparison or conversion of " << Describe(a_bits)
                    << " and " << Describe(b_bits);
      if (TooManyFailures()) return;
    }
  }
}

TEST_F(EmulationAgainstNativeTest, ConversionsFromDoublesAndIntegers) {
  OperandSource source(77);
  for (int i = 0; i < kOperandPairs; ++i) {
    double value = source.DoubleBits();
    double other = source.DoubleBits();
    std::int64_t integer = source.Integer();
    EmulatedExtended a = EmulatedExtended::FromDouble(value);
    NativeExtended na = NativeExtended::FromDouble(value);
    bool same = a.Bits() == na.Bits() &&
                EmulatedExtended::FromInteger(integer).Bits() ==
                    NativeExtended::FromInteger(integer).Bits() &&
                (a <=> other) == (na <=> other) &&
                (a == other) == (na == other) &&
                SameDouble(a.ToDouble(), value);
    if (!same) {
      ADD_FAILURE() << "double " << value << ", other " << other << ", integer "
                    << integer;
      if (TooManyFailures()) return;
    }
  }
}

// One year of growth in one step, as the product and the conversion give
// it in two: in the emulation everywhere, and against the native type where
// it exists.
TEST(MultiplyToDoubleTest, SameAsTheProductRounded) {
  OperandSource source(1001);
  int failures = 0;
  for (int i = 0; i < kOperandPairs; ++i) {
    const ExtendedBits factor_bits = source.Next();
    const double value = source.DoubleBits();
    const EmulatedExtended factor = EmulatedExtended::FromBits(factor_bits);
    const double fused = EmulatedExtended::MultiplyToDouble(factor, value);
    bool same = SameDouble(
        fused, (factor * EmulatedExtended::FromDouble(value)).ToDouble());
    if (kNativeExtendedAvailable) {
      same =
          same &&
          SameDouble(fused, NativeExtended::MultiplyToDouble(
                                NativeExtended::FromBits(factor_bits), value));
    }
    if (!same) {
      ADD_FAILURE() << Describe(factor_bits) << " * " << value;
      if (++failures > 10) return;
    }
  }
}

// A fingerprint of every result over a fixed stream of operands. The stream
// and the emulation are integer arithmetic only, so the fingerprint is the
// same on every platform; where the native type exists it must give the same
// one, which ties the constant to the x87 results.
template <typename X>
std::uint64_t ResultDigest(int pairs) {
  std::uint64_t digest = 14695981039346656037U;  // FNV-1a
  auto mix = [&digest](std::uint64_t word) {
    for (int byte = 0; byte < 8; ++byte) {
      digest = (digest ^ ((word >> (8 * byte)) & 0xFF)) * 1099511628211U;
    }
  };
  auto mix_value = [&](const X& value) {
    ExtendedBits bits = value.Bits();
    if (value.IsNan()) bits = {};  // NaN payloads are no part of the contract
    mix(bits.significand);
    mix(bits.biased_exponent | ((bits.negative ? std::uint64_t{1} : 0) << 16) |
        ((value.IsNan() ? std::uint64_t{1} : 0) << 17));
    double rounded = value.ToDouble();
    mix(std::isnan(rounded) ? 1 : std::bit_cast<std::uint64_t>(rounded));
    std::optional<std::int64_t> integer = value.RoundToInt64();
    mix(integer ? static_cast<std::uint64_t>(*integer) : 0x5A5A5A5A);
  };
  OperandSource source(314159);
  for (int i = 0; i < pairs; ++i) {
    auto [a_bits, b_bits] = source.NextPair();
    X a = X::FromBits(a_bits);
    X b = X::FromBits(b_bits);
    mix_value(a + b);
    mix_value(a - b);
    mix_value(a * b);
    mix_value(a / b);
    std::partial_ordering order = a <=> b;
    mix(order < 0 ? 1 : order > 0 ? 2 : order == 0 ? 3 : 4);
  }
  return digest;
}

constexpr int kDigestPairs = 100'000;
constexpr std::uint64_t kExpectedDigest = 6299261431932720114U;

TEST(EmulationDigestTest, SameResultsOnEveryPlatform) {
  EXPECT_EQ(ResultDigest<EmulatedExtended>(kDigestPairs), kExpectedDigest);
  if (kNativeExtendedAvailable) {
    EXPECT_EQ(ResultDigest<NativeExtended>(kDigestPairs), kExpectedDigest);
  }
}

}  // namespace
}  // namespace rendix
