/*
 * Draws random decimals and format requests, and folds a path's results for them into one 64-bit
 * number. Both kinds of sample draw on the same random_, so adding, dropping or moving a draw
 * changes the samples after it and with them the digest.
 */
#include "consoleio/testing/real_digit_samples.h"

#include <bit>
#include <cmath>

namespace consoleio::testing {

std::string RealDigitSamples::NextDecimal() {
  const int length = 1 + static_cast<int>(Below(40));
  std::string text(1, static_cast<char>('1' + Below(9)));
  for (int i = 1; i < length; ++i) {
    text += static_cast<char>('0' + Below(10));
  }
  // Taking off the length keeps the magnitude independent of it: the leading digit stands for a
  // power of ten from -381 to 378, past both ends of the double range.
  const auto exponent = static_cast<std::int64_t>(Below(760)) - 380 - length;
  return text + 'e' + std::to_string(exponent);
}

FormatSample RealDigitSamples::NextFormat() {
  double value = 0.0;
  if (Below(2) == 0) {
    // Any bit pattern but the sign, infinities and NaN.
    do {
      value = std::bit_cast<double>(random_() >> 1);
    } while (!std::isfinite(value));
  } else {
    // Tenths and hundredths up to a few thousand, and their neighbours.
    value = static_cast<double>(Below(400000)) / (Below(2) == 0 ? 10 : 100);
    // Stepping down from 0 towards 0 stays at 0, so the value never turns negative.
    if (Below(4) == 0) value = std::nextafter(value, Below(2) == 0 ? 0 : 1e9);
  }
  const DigitForm form =
      Below(2) == 0 ? DigitForm::kFixed : DigitForm::kScientific;
  return {value, form, static_cast<int>(Below(61))};
}

std::uint64_t RealDigitDigest(const RealDigitPath& path, std::uint64_t seed,
                              int count) {
  std::uint64_t digest = 14695981039346656037U;
  auto mix_byte = [&digest](unsigned char byte) {
    digest = (digest ^ byte) * 1099511628211U;
  };
  auto mix_word = [&](std::uint64_t word) {
    // Shifting takes the low byte first on every machine, whatever its byte order.
    for (int byte = 0; byte < 8; ++byte) {
      mix_byte(static_cast<unsigned char>(word >> (8 * byte)));
    }
  };
  RealDigitSamples samples(seed);
  for (int i = 0; i < count; ++i) {
    std::optional<double> value = path.parse(samples.NextDecimal());
    mix_word(value ? std::bit_cast<std::uint64_t>(*value) : 1);
    FormatSample sample = samples.NextFormat();
    for (char c : path.format(sample.value, sample.form, sample.precision)) {
      mix_byte(static_cast<unsigned char>(c));
    }
    mix_byte(0);
  }
  return digest;
}

}  // namespace consoleio::testing
