/*
 * Turns one settings byte into the conditions of a dialogue run, runs the dialogue on streams in
 * memory, and builds the reports that a failed run may end with. The decoded settings are needed
 * twice: RunWithSettings sets up the streams from them, and the report functions take the encoding
 * and the refusal from the same values, so both must get the same settings.
 */
#include "fuzz/dialogue_settings.h"

#include <cerrno>
#include <utility>

#include "consoleio/testing/memory_streams.h"
#include "consoleio/testing/report_text.h"

namespace fuzz {

namespace {

constexpr std::size_t kPieceSizes[] = {1, 3, 1 << 16, 1 << 16};
constexpr int kRefusals[] = {0, 0, EIO, EBADF};
constexpr consoleio::SinkKind kOutputKinds[] = {
    consoleio::SinkKind::kTerminal, consoleio::SinkKind::kStream,
    consoleio::SinkKind::kRegularFile, consoleio::SinkKind::kStream};

using consoleio::testing::Encoding;
using consoleio::testing::kInOutError;

Encoding EncodingOf(const DialogueSettings& settings) {
  return settings.utf8_message ? Encoding::kUtf8 : Encoding::kWindows1252;
}

}  // namespace

// The masks keep each index inside its four-entry table, and bit 7 has no effect. For example 0x5D
// gives pieces of 3 bytes, the refusal EBADF, UTF-8 and a regular file. Two of the four refusal
// entries are 0, so half of all bytes run without a refusal.
DialogueSettings DecodeDialogueSettings(std::uint8_t byte) {
  return {kPieceSizes[byte & 3], kRefusals[(byte >> 2) & 3],
          kOutputKinds[(byte >> 5) & 3], ((byte >> 4) & 1) != 0};
}

DialogueRun RunWithSettings(const DialogueSettings& settings, std::string input,
                            std::string_view module,
                            const consoleio::Dialogue& dialogue) {
  consoleio::testing::MemorySource source(std::move(input), settings.piece,
                                          settings.refusal);
  consoleio::testing::MemorySink sink(settings.output_kind);
  const int exit_code = consoleio::RunDialogue(
      source, sink, {module, settings.utf8_message}, dialogue);
  return {sink.bytes(), exit_code};
}

ExpectedReport NoNumberReport(const DialogueSettings& settings) {
  return {kInOutError, std::string(consoleio::testing::kNoNumberMessage.In(
                           EncodingOf(settings)))};
}

// Takes no settings: the Windows-1252 text is expected whichever encoding was asked for.
ExpectedReport PastEndReport() {
  return {kInOutError,
          std::string(consoleio::testing::kReadPastEndMessage.windows_1252)};
}

// The refusals asked for (EIO, EBADF) have no message of their own.
std::optional<ExpectedReport> RefusalReport(const DialogueSettings& settings) {
  if (settings.refusal == 0) return std::nullopt;
  return ExpectedReport{kInOutError,
                        consoleio::testing::NumberedMessage(settings.refusal)};
}

std::vector<ExpectedReport> NumberReadReports(
    const DialogueSettings& settings) {
  // Two reports without a refusal, three with one.
  std::vector<ExpectedReport> reports = {NoNumberReport(settings),
                                         PastEndReport()};
  if (std::optional<ExpectedReport> refusal = RefusalReport(settings)) {
    reports.push_back(*std::move(refusal));
  }
  return reports;
}

ExpectedReport OverflowReport(const DialogueSettings& settings) {
  return {consoleio::testing::kOverflow,
          std::string(
              consoleio::testing::kOverflowMessage.In(EncodingOf(settings)))};
}

}  // namespace fuzz
