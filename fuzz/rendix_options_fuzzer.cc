// Fuzz target: rendix from its command line, through the one-shot run.
//
// The input is a settings byte (see DialogueSettings; its top bit makes the
// streams of help, version and usage errors refuse), then the arguments,
// separated by 0 bytes.
//
// The command line must ask for what the model reads from the typed words
// (rendix_options_model.h): the same run, with the values typed, or help,
// version or a usage error, written as early_exit_check.h says. A one-shot
// run must give the model's rate (the scan of every candidate with the
// shortcuts that change no result, TableModelRate) as one line with one
// decimal, or, where the search has no bound, the one line of the bound's
// problem naming the final value as typed. The dialogue and the table are
// fuzzed by targets of their own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "consoleio/console.h"
#include "consoleio/usage.h"
#include "fuzz/dialogue_output.h"
#include "fuzz/dialogue_settings.h"
#include "fuzz/early_exit_check.h"
#include "fuzz/fixed_oracle.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/rendix_model_rate.h"
#include "fuzz/rendix_options_model.h"
#include "fuzz/rendix_table_model.h"
#include "rendix/command_line.h"
#include "rendix/one_shot.h"
#include "rendix/rate_search.h"

namespace fuzz {
namespace {

using Kind = RendixOutcome::Kind;
using Reading = consoleio::CommandLineReading<rendix::CalculatorSettings>;

constexpr std::string_view kModule = "rendix";

// The program's reading in the model's terms.
RendixOutcome OutcomeOf(const Reading& read) {
  if (const auto* problem = std::get_if<consoleio::Problem>(&read)) {
    Require(!problem->text.empty(), "a usage error without a problem");
    return {Kind::kUsageError, {}, {}};
  }
  if (const auto* text = std::get_if<consoleio::OutputText>(&read)) {
    return {text->text.starts_with("Aufruf: ") ? Kind::kHelp : Kind::kVersion,
            {},
            {}};
  }
  const auto& settings = std::get<rendix::CalculatorSettings>(read);
  if (const auto* dialogue = std::get_if<rendix::DialogueRun>(&settings)) {
    return {Kind::kDialogue, {}, {}, dialogue->patient};
  }
  if (std::holds_alternative<rendix::TableRun>(settings)) {
    return {Kind::kTable, {}, {}};
  }
  const auto& run = std::get<rendix::OneShotRun>(settings);
  return {Kind::kOneShot, run.inputs, run.final_value_text};
}

consoleio::EarlyExit EarlyExitOf(const Reading& read) {
  if (const auto* text = std::get_if<consoleio::OutputText>(&read)) {
    return *text;
  }
  return std::get<consoleio::Problem>(read);
}

EarlyKind EarlyKindOf(Kind kind) {
  switch (kind) {
    case Kind::kHelp:
      return EarlyKind::kHelp;
    case Kind::kVersion:
      return EarlyKind::kVersion;
    default:
      return EarlyKind::kUsageError;
  }
}

// The most multiplications the scan of the candidates may cost for one
// rate.
constexpr std::int64_t kScanBudget = 50'000;

// The rate of the scan of every candidate with the shortcuts that change
// no result (TableModelRate); where even that costs too much, ModelRate.
rendix::RateSearchResult ExpectedRate(double investment, std::int32_t years,
                                      double expected_value) {
  const ModelRateResult scanned =
      TableModelRate(investment, years, expected_value, kScanBudget);
  if (scanned.costly) return ModelRate(investment, years, expected_value);
  return {.bound_too_large = scanned.bound_too_large,
          .percent = scanned.percent};
}

// The one-shot run as rendix's entry point makes it, to streams in memory.
void PlayOneShot(const rendix::OneShotRun& run,
                 const DialogueSettings& streams) {
  const rendix::InvestmentInputs& in = run.inputs;
  const rendix::RateSearchResult rate =
      rendix::SearchRate(in.investment, in.years, in.expected_value);
  const rendix::RateSearchResult expected =
      ExpectedRate(in.investment, in.years, in.expected_value);
  Require(rate.bound_too_large == expected.bound_too_large,
          "a bound that is not the model's");
  if (rate.bound_too_large) {
    const std::string line = consoleio::ProblemLine(
        rendix::kProgramName, rendix::BoundProblem(run.final_value_text),
        streams.utf8_message);
    Require(line.starts_with("rendix: ") &&
                line.ends_with(": " + run.final_value_text + "\r\n"),
            "the bound's problem does not name the final value");
    return;
  }
  Require(rate.percent == expected.percent, "a rate that is not the model's");
  const DialogueRun shown =
      RunWithSettings(streams, "", kModule, [&](consoleio::Console& console) {
        rendix::WriteRateLine(console, rate.percent);
      });
  Require(shown.exit_code == 0, "a one-shot run that failed");
  const std::string_view output = shown.output;
  Require(output.ends_with("\r\n"), "a rate line not ended by CR LF");
  const std::string_view text = output.substr(0, output.size() - 2);
  bool allowed = false;
  for (const std::string& form : AllowedFixedTexts(expected.percent, 0, 1)) {
    allowed = allowed || form == text;
  }
  Require(allowed, "a rate line that is not the rate with one decimal");
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t settings_byte = input.Byte();
  const fuzz::DialogueSettings streams =
      fuzz::DecodeDialogueSettings(settings_byte);
  const std::vector<std::string_view> arguments =
      fuzz::SplitArguments(input.Rest());

  const fuzz::Reading read = rendix::ParseCommandLine(arguments);
  const fuzz::RendixOutcome outcome = fuzz::OutcomeOf(read);
  fuzz::Require(outcome == fuzz::ExpectedRendixOutcome(arguments),
                "a command line read otherwise than the model reads it");
  switch (outcome.kind) {
    case fuzz::Kind::kOneShot:
      fuzz::PlayOneShot(std::get<rendix::OneShotRun>(
                            std::get<rendix::CalculatorSettings>(read)),
                        streams);
      break;
    case fuzz::Kind::kDialogue:
    case fuzz::Kind::kTable:
      break;
    default:
      fuzz::CheckEarlyExit(fuzz::EarlyExitOf(read), fuzz::kModule,
                           fuzz::EarlyKindOf(outcome.kind),
                           {(settings_byte & 0x80) != 0, streams.utf8_message});
  }
  return 0;
}
