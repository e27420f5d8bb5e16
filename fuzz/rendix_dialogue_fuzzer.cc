// Fuzz target: the whole rendix dialogue over arbitrary input.
//
// The input is a settings byte (see DialogueSettings) and then the bytes of
// standard input. The run must end normally or with a well-formed failure
// report, every line ending in CR LF but the report's first; beyond that it
// must write exactly what ExpectedRendixRun says, prompt for prompt, and end
// with the error it names, so the dialogue's loops, its reads and the rate
// (against the plain scan where that is cheap) are all held to a model.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "consoleio/console.h"
#include "consoleio/console_error.h"
#include "fuzz/dialogue_output.h"
#include "fuzz/dialogue_settings.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/rendix_dialogue_model.h"
#include "rendix/calculator_dialogue.h"

namespace fuzz {
namespace {

constexpr std::string_view kModule = "rendix";

ExpectedReport ReportOf(const ReadError& error,
                        const DialogueSettings& settings) {
  if (error.error_class == consoleio::ErrorClass::kOverflow) {
    return OverflowReport(settings);
  }
  if (error.number == consoleio::kInvalidNumericInputError) {
    return NoNumberReport(settings);
  }
  if (error.number == consoleio::kReadPastEndError) return PastEndReport();
  std::optional<ExpectedReport> refusal = RefusalReport(settings);
  Require(refusal.has_value(), "the model refused a read the settings did not");
  return *refusal;
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const fuzz::DialogueSettings settings =
      fuzz::DecodeDialogueSettings(input.Byte());
  const std::string_view bytes = input.Rest();
  const fuzz::DialogueRun run = fuzz::RunWithSettings(
      settings, std::string(bytes), fuzz::kModule, rendix::CalculatorDialogue);

  const fuzz::RendixRun expected =
      fuzz::ExpectedRendixRun(bytes, settings.refusal);
  fuzz::Require(run.exit_code == (expected.error ? 1 : 0),
                "the run ends otherwise than the model says");
  const std::string_view dialogue =
      expected.error ? fuzz::CheckDialogueOutput(
                           run.output, run.exit_code, fuzz::kModule,
                           {fuzz::ReportOf(*expected.error, settings)})
                     : fuzz::CheckDialogueOutput(run.output, run.exit_code,
                                                 fuzz::kModule, {});
  if (dialogue != expected.dialogue) {
    fuzz::Fail(
        "the dialogue differs from the model",
        "expected:\n" + expected.dialogue + "\ngot:\n" + std::string(dialogue));
  }
  return 0;
}
