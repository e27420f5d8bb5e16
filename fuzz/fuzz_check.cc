/*
 * Reports a broken property on standard error and aborts, which the fuzzer takes as a crash;
 * Require does so only when its condition is false.
 */
#include "fuzz/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Fail(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "fuzz property failed: %.*s\n",
               static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()),
                 detail.data());
  }
  std::abort();
}

void Require(bool condition, std::string_view what) {
  if (!condition) Fail(what);
}

}  // namespace fuzz
