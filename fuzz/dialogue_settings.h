// The settings byte at the front of a dialogue fuzz input: how standard
// input arrives (piece size, a refusal after the last byte), what standard
// output is, and the encoding the failure report is asked for. Also the
// report messages a dialogue may end with, in that encoding.
#ifndef FUZZ_DIALOGUE_SETTINGS_H_
#define FUZZ_DIALOGUE_SETTINGS_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consoleio/byte_stream.h"
#include "consoleio/program.h"
#include "fuzz/dialogue_output.h"

namespace fuzz {

// How one fuzzed run meets the system.
struct DialogueSettings {
  std::size_t piece;  // the most bytes one read of standard input gives
  int refusal;        // 0, or the error number of the read after the last byte
  consoleio::SinkKind output_kind;
  bool utf8_message;
};

// What a fuzzed dialogue wrote, and its exit code.
struct DialogueRun {
  std::string output;
  int exit_code;
};

// Runs `dialogue` over `input` as `settings` say, its report naming
// `module`.
DialogueRun RunWithSettings(const DialogueSettings& settings, std::string input,
                            std::string_view module,
                            const consoleio::Dialogue& dialogue);

// Bits 0-1 the piece size, 2-3 the refusal, 4 UTF-8, 5-6 the output.
DialogueSettings DecodeDialogueSettings(std::uint8_t byte);

// The reports of input that is no number, of the end of input in a loop
// that needs a value, and of the refusal (none when the settings ask for
// none), in the settings' encoding.
ExpectedReport NoNumberReport(const DialogueSettings& settings);
ExpectedReport PastEndReport();
std::optional<ExpectedReport> RefusalReport(const DialogueSettings& settings);
// All three: the reports that a dialogue reading whole numbers may end
// with.
std::vector<ExpectedReport> NumberReadReports(const DialogueSettings& settings);
// The report of a typed real beyond the double range.
ExpectedReport OverflowReport(const DialogueSettings& settings);

}  // namespace fuzz

#endif  // FUZZ_DIALOGUE_SETTINGS_H_
