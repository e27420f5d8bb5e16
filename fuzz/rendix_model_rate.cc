#include "fuzz/rendix_model_rate.h"

#include "rendix/extended.h"
#include "rendix/testing/plain_scan.h"

namespace fuzz {

namespace {

// The most multiplications the plain scan may cost for one rate.
constexpr double kPlainScanBudget = 2e5;

}  // namespace

rendix::RateSearchResult ModelRate(double investment, std::int32_t years,
                                   double expected_value) {
  const double cost = (expected_value / investment) * 1000 * years;
  if (cost <= kPlainScanBudget) {
    return rendix::testing::PlainSearchRate<rendix::Extended>(investment, years,
                                                              expected_value);
  }
  return rendix::SearchRate(investment, years, expected_value);
}

}  // namespace fuzz
