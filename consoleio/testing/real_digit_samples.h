// Random inputs for the exact real-number paths, the same on every platform:
// decimal texts as the number syntax hands them over, and finite doubles
// with a layout and a precision, drawn from a seeded std::mt19937_64 with
// integer arithmetic only (no distribution, whose results vary).
#ifndef CONSOLEIO_TESTING_REAL_DIGIT_SAMPLES_H_
#define CONSOLEIO_TESTING_REAL_DIGIT_SAMPLES_H_

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "consoleio/real_digits.h"

namespace consoleio::testing {

// One value to be formatted.
struct FormatSample {
  double value;  // finite, not negative
  DigitForm form;
  int precision;
};

class RealDigitSamples {
 public:
  explicit RealDigitSamples(std::uint64_t seed) : random_(seed) {}

  // Up to 40 digits (the first not 0), "e" and an exponent that reaches past
  // both ends of the double range.
  std::string NextDecimal();

  // Any finite non-negative double, half of them of a magnitude that
  // programs write, with 0 to 60 digits after the point.
  FormatSample NextFormat();

 private:
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }

  std::mt19937_64 random_;
};

// Both halves of one path.
struct RealDigitPath {
  std::optional<double> (*parse)(std::string_view);
  std::string (*format)(double, DigitForm, int);
};

// An FNV-1a digest of `count` parses and `count` formats of the samples
// from `seed`: equal digests mean equal results.
std::uint64_t RealDigitDigest(const RealDigitPath& path, std::uint64_t seed,
                              int count);

}  // namespace consoleio::testing

#endif  // CONSOLEIO_TESTING_REAL_DIGIT_SAMPLES_H_
