#include "fuzz/dialogue_settings.h"

#include <cerrno>
#include <utility>

#include "consoleio/testing/memory_streams.h"

namespace fuzz {

namespace {

constexpr std::size_t kPieceSizes[] = {1, 3, 1 << 16, 1 << 16};
constexpr int kRefusals[] = {0, 0, EIO, EBADF};
constexpr consoleio::SinkKind kOutputKinds[] = {
    consoleio::SinkKind::kTerminal, consoleio::SinkKind::kStream,
    consoleio::SinkKind::kRegularFile, consoleio::SinkKind::kStream};

constexpr std::string_view kInOut = "EInOutError";

}  // namespace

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
      source, sink, {std::string(module), settings.utf8_message}, dialogue);
  return {sink.bytes(), exit_code};
}

ExpectedReport NoNumberReport(const DialogueSettings& settings) {
  return {kInOut, settings.utf8_message ? "Ung\xC3\xBCltige numerische Eingabe"
                                        : "Ung\xFCltige numerische Eingabe"};
}

ExpectedReport PastEndReport() {
  return {kInOut, "Versuch hinter dem Dateiende zu lesen"};
}

ExpectedReport RefusalReport(const DialogueSettings& settings) {
  // The system's numbers as this platform has them; 5 has its own message.
  if (settings.refusal == EIO && EIO == 5) {
    return {kInOut, "Dateizugriff verweigert"};
  }
  if (settings.refusal == EBADF && EBADF == 9) return {kInOut, "E/A-Fehler 9"};
  return {kInOut, "no refusal was asked for"};
}

ExpectedReport OverflowReport(const DialogueSettings& settings) {
  // Octal escapes: a hex escape would swallow the "b" after the umlaut.
  return {"EOverflow", settings.utf8_message ? "Gleitkomma\303\274berlauf"
                                             : "Gleitkomma\374berlauf"};
}

}  // namespace fuzz
