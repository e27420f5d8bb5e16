// The exact rates of a table, for the throughput script: for each line
// "SUM YEARS FINAL" on standard input (decimal points, blanks between), the
// rate of the scan of every candidate in increasing order, each grown year
// by year, written with one decimal on a line of its own ("-" when the bound
// does not fit in 64 bits).
//
// Two shortcuts keep long terms affordable, neither of which changes a
// result: a compound value that a year leaves unchanged (a fixed point) or
// that has become infinite stays so for the remaining years; and once a
// candidate's compound value reaches the final value, no later candidate is
// nearer, since the compound value never falls as the rate grows.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "consoleio/fixed_format.h"
#include "rendix/extended.h"

namespace {

using rendix::Extended;

double GrownValue(std::int64_t rate_permille, std::int32_t years,
                  double principal) {
  const Extended factor =
      Extended::FromInteger(rate_permille) / Extended::FromInteger(1000) +
      Extended::FromInteger(1);
  double value = principal;
  for (std::int32_t year = 0; year < years; ++year) {
    const double next = (factor * Extended::FromDouble(value)).ToDouble();
    if (next == value || std::isinf(next)) return next;
    value = next;
  }
  return value;
}

std::optional<double> ScannedRate(double investment, std::int32_t years,
                                  double expected_value) {
  const Extended bound =
      (Extended::FromDouble(expected_value) / Extended::FromDouble(investment) -
       Extended::FromInteger(1)) *
      Extended::FromInteger(1000);
  const std::optional<std::int64_t> highest = bound.RoundToInt64();
  if (!highest) return std::nullopt;
  double best_distance =
      (Extended::FromDouble(expected_value) - Extended::FromDouble(investment))
          .ToDouble();
  double result = 0;
  for (std::int64_t i = 0; i <= *highest; ++i) {
    const double value = GrownValue(i, years, investment);
    const Extended distance =
        (Extended::FromDouble(expected_value) - Extended::FromDouble(value))
            .Abs();
    if (distance < best_distance) {
      best_distance = distance.ToDouble();
      result =
          (Extended::FromInteger(i) / Extended::FromInteger(10)).ToDouble();
    }
    if (value >= expected_value) break;
  }
  return result;
}

}  // namespace

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    std::string sum;
    std::string final_value;
    std::int32_t years = 0;
    fields >> sum >> years >> final_value;
    const std::optional<double> rate =
        ScannedRate(std::stod(sum), years, std::stod(final_value));
    std::cout << (rate ? consoleio::FormatFixed(*rate, 0, 1) : "-") << '\n';
  }
  return 0;
}
