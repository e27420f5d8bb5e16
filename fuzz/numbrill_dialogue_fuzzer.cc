// Fuzz target: the whole numbrill dialogue over arbitrary input.
//
// The input is a settings byte (see DialogueSettings), a count byte n, n
// bytes that script the random draws, and then the bytes of standard input.
// The run must end normally or with a well-formed failure report, every
// line ending in CR LF but the report's first. A normal run poses ten tasks,
// gives each one verdict, and its score counts the right ones.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "consoleio/console.h"
#include "fuzz/byte_draws.h"
#include "fuzz/dialogue_output.h"
#include "fuzz/dialogue_settings.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "numbrill/training_dialogue.h"

namespace fuzz {
namespace {

constexpr std::string_view kModule = "numbrill";

void CheckNormalRun(std::string_view dialogue) {
  Require(Occurrences(dialogue, "\r\nAufgabe ") == 10, "not ten task headers");
  const int right = Occurrences(dialogue, " = Richtig!\r\n");
  const int wrong = Occurrences(dialogue, " = Leider falsch!\r\n");
  Require(right + wrong == 10, "not ten verdicts");
  const std::string score = "\r\nVon 10 Aufgaben haben Sie " +
                            std::to_string(right) + " richtig beantwortet.\r\n";
  Require(dialogue.ends_with(score), "the score line does not end the run");
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const fuzz::DialogueSettings settings =
      fuzz::DecodeDialogueSettings(input.Byte());
  fuzz::ByteDraws draws(input.Bytes(input.Byte()));
  const fuzz::DialogueRun run =
      fuzz::RunWithSettings(settings, std::string(input.Rest()), fuzz::kModule,
                            [&](consoleio::Console& console) {
                              numbrill::TrainingDialogue(console, draws);
                            });

  const std::string_view dialogue =
      fuzz::CheckDialogueOutput(run.output, run.exit_code, fuzz::kModule,
                                fuzz::NumberReadReports(settings));
  if (run.exit_code == 0) fuzz::CheckNormalRun(dialogue);
  return 0;
}
