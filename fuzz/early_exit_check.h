// What a program writes when its command line asks for no dialogue, held to
// the rules every such run keeps: the help and the version on standard
// output alone with exit code 0 (1 when standard output refused them), and
// a usage error on standard error alone, two lines, with exit code 2
// whether or not standard error took it.
#ifndef FUZZ_EARLY_EXIT_CHECK_H_
#define FUZZ_EARLY_EXIT_CHECK_H_

#include <string_view>

#include "consoleio/usage.h"

namespace fuzz {

// What the model expects the command line to ask for instead of a run.
enum class EarlyKind { kHelp, kVersion, kUsageError };

// How the streams meet the early exit: whether they take every byte or
// refuse after the first few, and whether the locale is UTF-8 (so that the
// help, the version and a usage error's problem are written in UTF-8).
struct EarlyStreams {
  bool refuse = false;
  bool utf8 = false;
};

// Writes `exit` of `program` as the program would, to streams in memory,
// and fails the fuzz run unless it is of the kind `expected` and written by
// the rules above.
void CheckEarlyExit(const consoleio::EarlyExit& exit, std::string_view program,
                    EarlyKind expected, EarlyStreams streams);

}  // namespace fuzz

#endif  // FUZZ_EARLY_EXIT_CHECK_H_
