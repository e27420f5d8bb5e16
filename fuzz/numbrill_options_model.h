// What numbrill must make of its command line, worked out from the typed
// words by the fuzz model's own reading and its own table of the options
// and their bounds, so that a slip in the program's parser or in its
// bounds shows as a difference. The number syntax of -s, -n and -k is the
// prompts' (consoleio::ParseInteger, fuzzed on its own).
#ifndef FUZZ_NUMBRILL_OPTIONS_MODEL_H_
#define FUZZ_NUMBRILL_OPTIONS_MODEL_H_

#include <span>
#include <string_view>

#include "numbrill/training_settings.h"

namespace fuzz {

// What a command line asks of numbrill.
struct NumbrillOutcome {
  enum class Kind { kRun, kHelp, kVersion, kUsageError };
  Kind kind = Kind::kRun;
  numbrill::TrainingSettings settings;  // for kRun
};

// The model's outcome for `arguments` (without the program name).
NumbrillOutcome ExpectedNumbrillOutcome(
    std::span<const std::string_view> arguments);

// Fails the fuzz run unless `actual` holds what `expected` says.
void RequireSameSettings(const numbrill::TrainingSettings& actual,
                         const numbrill::TrainingSettings& expected);

}  // namespace fuzz

#endif  // FUZZ_NUMBRILL_OPTIONS_MODEL_H_
