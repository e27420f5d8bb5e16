// Fuzz target: the numbrill dialogue with the settings its options give.
//
// The input is a settings byte (see DialogueSettings), four option bytes
// (the level or the menu, the task count, the chosen kinds, and the fixed
// number with the repeat and time flags), a count byte n, n bytes that
// script the random draws, and then the bytes of standard input. Settings
// that the command line would refuse are left out. The run must end (the
// repeats too, whatever the answers) normally or with a well-formed failure
// report. A normal run poses the asked number of tasks of the chosen kinds,
// one verdict for each task and each repeat, and ends with the score, the
// repeat count and the time as asked for.
#include <chrono>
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
#include "numbrill/clock.h"
#include "numbrill/levels.h"
#include "numbrill/training_dialogue.h"

namespace fuzz {
namespace {

constexpr std::string_view kModule = "numbrill";

// The words of the kinds, in the order of numbrill::Operator.
constexpr std::string_view kWords[] = {
    "Addition", "Subtraktion", "Multiplikation", "(Ganzzahl-) Division"};

// A clock that moves a millisecond at each reading.
class SteppingClock : public numbrill::Clock {
 public:
  std::chrono::nanoseconds Now() override {
    now_ += std::chrono::milliseconds(1);
    return now_;
  }

 private:
  std::chrono::nanoseconds now_{0};
};

bool Chosen(const numbrill::OperatorChoice& choice, numbrill::Operator op) {
  for (std::int32_t i = 0; i < choice.count; ++i) {
    if (choice.operators[i] == op) return true;
  }
  return false;
}

numbrill::TrainingSettings DecodeOptions(FuzzInput& input) {
  numbrill::TrainingSettings settings;
  const std::uint8_t level = input.Byte() % 4;
  if (level != 0) settings.level = level;
  settings.task_count = 1 + input.Byte() % 20;
  const std::uint8_t mask = 1 + input.Byte() % 15;
  settings.operations.count = 0;
  for (numbrill::Operator op : numbrill::kAllOperators) {
    if (mask & (1U << numbrill::IndexOf(op))) {
      settings.operations.operators[settings.operations.count++] = op;
    }
  }
  const std::uint8_t flags = input.Byte();
  const auto number = static_cast<std::int8_t>(input.Byte());
  settings.repeat_wrong = (flags & 2) != 0;
  settings.show_time = (flags & 4) != 0;
  const numbrill::Range range =
      settings.level ? numbrill::LevelNumbered(*settings.level).range
                     : numbrill::Range{-100, 100};
  if ((flags & 1) && numbrill::Contains(range, number) &&
      (number != 0 || !Chosen(settings.operations, numbrill::Operator::kDiv))) {
    settings.right_operand = number;
  }
  return settings;
}

void CheckNormalRun(std::string_view dialogue,
                    const numbrill::TrainingSettings& settings) {
  const int tasks = Occurrences(dialogue, "\r\nAufgabe ");
  const int repeats = Occurrences(dialogue, "\r\nWiederholung ");
  Require(tasks == settings.task_count, "not the asked number of tasks");
  Require(settings.repeat_wrong || repeats == 0, "repeats not asked for");
  const int verdicts = Occurrences(dialogue, " = Richtig!\r\n") +
                       Occurrences(dialogue, " = Leider falsch!\r\n");
  Require(verdicts == tasks + repeats, "not one verdict per task");
  for (numbrill::Operator op : numbrill::kAllOperators) {
    if (!Chosen(settings.operations, op)) {
      Require(Occurrences(dialogue, std::string(": ") +
                                        std::string(kWords[IndexOf(op)]) +
                                        "\r\n") == 0,
              "a kind that was not chosen");
    }
  }
  std::string ending = " Aufgaben haben Sie ";
  Require(
      Occurrences(dialogue, "\r\nVon " + std::to_string(settings.task_count) +
                                ending) == 1,
      "no score line");
  ending = " richtig beantwortet.\r\n";
  if (settings.repeat_wrong) {
    ending += "Benoetigte Wiederholungen: " + std::to_string(repeats) + "\r\n";
  }
  if (settings.show_time) {
    Require(Occurrences(dialogue, "\r\nZeit: ") == 1, "no time line");
    Require(dialogue.ends_with(" Sekunden je Aufgabe\r\n"),
            "the time line does not end the run");
    dialogue = dialogue.substr(0, dialogue.rfind("Zeit: "));
  }
  Require(dialogue.ends_with(ending), "the score does not end the run");
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const fuzz::DialogueSettings settings =
      fuzz::DecodeDialogueSettings(input.Byte());
  const numbrill::TrainingSettings options = fuzz::DecodeOptions(input);
  fuzz::ByteDraws draws(input.Bytes(input.Byte()));
  fuzz::SteppingClock clock;
  const fuzz::DialogueRun run = fuzz::RunWithSettings(
      settings, std::string(input.Rest()), fuzz::kModule,
      [&](consoleio::Console& console) {
        numbrill::TrainingDialogue(console, draws, options, clock);
      });

  const std::string_view dialogue =
      fuzz::CheckDialogueOutput(run.output, run.exit_code, fuzz::kModule,
                                fuzz::NumberReadReports(settings));
  if (run.exit_code == 0) fuzz::CheckNormalRun(dialogue, options);
  return 0;
}
