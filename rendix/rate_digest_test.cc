// The rates of many random inputs, held to one digest: every build (the
// native extended type, the emulation, other platforms, the web build)
// must find the same rates, and where the native type exists it and the
// emulation must agree input by input.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "rendix/extended.h"
#include "rendix/rate_search.h"

namespace rendix {
namespace {

// Inputs as a person types them: sums in cents, terms in years, final
// values from a little above the sum to a hundred times it. Integer draws
// and one correctly rounded division each, so they are the same everywhere.
struct Input {
  double investment;
  std::int32_t years;
  double expected_value;
};

class InputStream {
 public:
  explicit InputStream(std::uint64_t seed) : random_(seed) {}

  Input Next() {
    const std::uint64_t cents = 1 + random_() % 100'000'000;
    const std::uint64_t above = 1 + random_() % (cents * 100);
    const auto years = static_cast<std::int32_t>(1 + random_() % 60);
    return {static_cast<double>(cents) / 100, years,
            static_cast<double>(cents + above) / 100};
  }

 private:
  std::mt19937_64 random_;
};

constexpr int kInputs = 4'000;
constexpr std::uint64_t kSeed = 1234;
constexpr std::uint64_t kExpectedDigest = 812848128703226329U;

template <typename X>
std::uint64_t RateDigest() {
  std::uint64_t digest = 14695981039346656037U;  // FNV-1a
  InputStream inputs(kSeed);
  for (int i = 0; i < kInputs; ++i) {
    const Input in = inputs.Next();
    const RateSearchResult rate =
        SearchRateWith<X>(in.investment, in.years, in.expected_value);
    const std::uint64_t word = std::bit_cast<std::uint64_t>(rate.percent) ^
                               (rate.bound_too_large ? 1 : 0);
    for (int byte = 0; byte < 8; ++byte) {
      digest = (digest ^ ((word >> (8 * byte)) & 0xFF)) * 1099511628211U;
    }
  }
  return digest;
}

TEST(RateDigestTest, SameRatesInEveryBuild) {
  EXPECT_EQ(RateDigest<EmulatedExtended>(), kExpectedDigest);
  if (kNativeExtendedAvailable) {
    EXPECT_EQ(RateDigest<NativeExtended>(), kExpectedDigest);
  }
}

}  // namespace
}  // namespace rendix
