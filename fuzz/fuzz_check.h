// What a fuzz target does when a property fails: it says which one on
// standard error and aborts, so that libFuzzer keeps the input as a crash.
#ifndef FUZZ_FUZZ_CHECK_H_
#define FUZZ_FUZZ_CHECK_H_

#include <string_view>

namespace fuzz {

// Reports the failed property `what`, with `detail` when given, and aborts.
[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});

// Fails with `what` unless `condition` holds.
void Require(bool condition, std::string_view what);

}  // namespace fuzz

#endif  // FUZZ_FUZZ_CHECK_H_
