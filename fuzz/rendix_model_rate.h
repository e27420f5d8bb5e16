// The rate that the rendix models of the fuzz targets expect: from the plain
// scan of every candidate where that is cheap, so the fast search is held to
// it over inputs the fuzzer chooses; elsewhere from the search itself.
#ifndef FUZZ_RENDIX_MODEL_RATE_H_
#define FUZZ_RENDIX_MODEL_RATE_H_

#include <cstdint>

#include "rendix/rate_search.h"

namespace fuzz {

// The rate for one investment, as rendix::SearchRate takes it; the plain
// scan is used up to a fixed number of multiplications.
rendix::RateSearchResult ModelRate(double investment, std::int32_t years,
                                   double expected_value);

}  // namespace fuzz

#endif  // FUZZ_RENDIX_MODEL_RATE_H_
