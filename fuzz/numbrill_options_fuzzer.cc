// Fuzz target: numbrill from its command line to the end of its run.
//
// The input is a settings byte (see DialogueSettings; its top bit makes the
// streams of help, version and usage errors refuse), a clock byte (the
// clock moves 10 ms times one more than it at each reading), a count byte n
// and n bytes that script the random draws, a count byte m and m bytes of
// standard input, and then the arguments, separated by 0 bytes.
//
// The command line must give what the model reads from the typed words
// (numbrill_options_model.h): the same settings, or help, version or a
// usage error, written as early_exit_check.h says. A run is then played
// with the settings as numbrill's entry point would (the seed of
// --startwert, else the scripted draws) and must end normally or with a
// well-formed failure report, its tasks and closing lines as
// training_transcript.h checks them. With -a the worksheet is written too,
// from the same draws, and must pose the dialogue's tasks in its order, its
// key the results of the model's own arithmetic. The summary of a record
// (--auswertung) reads a file and is checked up to its settings; the
// dialogue of a run with a record (-p) is played without the record's
// file, which it does not change. Runs of more tasks than kMostTasksRun are
// checked up to their settings only: more tasks find nothing new and cost
// in proportion.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "consoleio/console.h"
#include "fuzz/byte_draws.h"
#include "fuzz/dialogue_output.h"
#include "fuzz/dialogue_settings.h"
#include "fuzz/early_exit_check.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/numbrill_options_model.h"
#include "fuzz/training_transcript.h"
#include "numbrill/clock.h"
#include "numbrill/command_line.h"
#include "numbrill/random_source.h"
#include "numbrill/training_dialogue.h"
#include "numbrill/worksheet.h"

namespace fuzz {
namespace {

constexpr std::string_view kModule = "numbrill";
constexpr std::int32_t kMostTasksRun = 24;

// A clock that moves a fixed step at each reading and keeps its first and
// last reading.
class SteppingClock : public numbrill::Clock {
 public:
  explicit SteppingClock(std::chrono::milliseconds step) : step_(step) {}

  std::chrono::nanoseconds Now() override {
    now_ += step_;
    if (readings_++ == 0) first_ = now_;
    return now_;
  }

  int readings() const { return readings_; }
  // From the first reading to the last, in milliseconds.
  std::int64_t ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_ - first_)
        .count();
  }

 private:
  std::chrono::milliseconds step_;
  std::chrono::nanoseconds now_{0};
  std::chrono::nanoseconds first_{0};
  int readings_ = 0;
};

// What a reading that is no run asks for instead.
consoleio::EarlyExit EarlyExitOf(
    const consoleio::CommandLineReading<numbrill::TrainingSettings>& read) {
  if (const auto* text = std::get_if<consoleio::OutputText>(&read)) {
    return *text;
  }
  return std::get<consoleio::Problem>(read);
}

EarlyKind EarlyKindOf(NumbrillOutcome::Kind kind) {
  switch (kind) {
    case NumbrillOutcome::Kind::kHelp:
      return EarlyKind::kHelp;
    case NumbrillOutcome::Kind::kVersion:
      return EarlyKind::kVersion;
    default:
      return EarlyKind::kUsageError;
  }
}

// The tasks of a dialogue's prompts ("7 * 8" of "7 * 8 = Richtig!"), in
// order.
std::vector<std::string_view> PromptedTasks(std::string_view dialogue) {
  std::vector<std::string_view> tasks;
  std::size_t at = 0;
  while (at < dialogue.size()) {
    const std::size_t end = dialogue.find("\r\n", at);
    if (end == std::string_view::npos) break;
    const std::string_view line = dialogue.substr(at, end - at);
    for (const std::string_view verdict :
         {" = Richtig!", " = Leider falsch!"}) {
      if (line.ends_with(verdict)) {
        tasks.push_back(line.substr(0, line.size() - verdict.size()));
      }
    }
    at = end + 2;
  }
  return tasks;
}

// The value of "x op y" by the model's own arithmetic.
std::int64_t ValueOfTask(std::string_view task) {
  const std::size_t first = task.find(' ', 1);
  const std::size_t second = task.find(' ', first + 1);
  const std::int64_t x = std::stoll(std::string(task.substr(0, first)));
  const std::string_view op = task.substr(first + 1, second - first - 1);
  const std::int64_t y = std::stoll(std::string(task.substr(second + 1)));
  if (op == "+") return x + y;
  if (op == "-") return x - y;
  if (op == "*") return x * y;
  return x / y;
}

// The sheet's tasks (before the form feed) or its key (after it): each
// cell "N) x op y = " and what follows up to the next blank.
void CheckSheet(std::string_view sheet,
                const std::vector<std::string_view>& dialogue_tasks,
                std::int32_t task_count) {
  const std::size_t form_feed = sheet.find('\f');
  Require(form_feed != std::string_view::npos, "no form feed on the sheet");
  std::size_t key_at = form_feed;
  for (std::int32_t number = 1; number <= task_count; ++number) {
    const std::string cell = std::to_string(number) + ") ";
    std::size_t task_at = sheet.find(cell, 0);
    Require(task_at < form_feed, "a task missing on the sheet");
    task_at += cell.size();
    const std::size_t equals = sheet.find(" = ", task_at);
    std::string_view task = sheet.substr(task_at, equals - task_at);
    task = task.substr(0, task.find_last_not_of(' ') + 1);
    if (static_cast<std::size_t>(number) <= dialogue_tasks.size()) {
      Require(task == dialogue_tasks[number - 1],
              "the sheet's task is not the dialogue's");
    }
    key_at = sheet.find(cell, key_at);
    Require(key_at != std::string_view::npos, "a task missing in the key");
    const std::size_t result_at = sheet.find(" = ", key_at) + 3;
    const std::size_t result_end = sheet.find_first_of(" \r", result_at);
    Require(sheet.substr(result_at, result_end - result_at) ==
                std::to_string(ValueOfTask(task)),
            "the key's result is not the task's");
  }
}

// Writes the sheet of `settings` with the draws a dialogue would take.
void PlaySheet(const numbrill::TrainingSettings& settings,
               const DialogueSettings& streams, std::string_view dialogue,
               std::string_view draw_bytes) {
  ByteDraws draws(draw_bytes);
  std::optional<numbrill::SeededSource> seeded;
  if (settings.seed) seeded.emplace(*settings.seed);
  numbrill::RandomSource& random =
      seeded ? static_cast<numbrill::RandomSource&>(*seeded) : draws;
  const DialogueRun run =
      RunWithSettings(streams, "", kModule, [&](consoleio::Console& console) {
        numbrill::WriteWorksheet(console, random, settings,
                                 settings.seed.value_or(0));
      });
  const std::string_view sheet = CheckDialogueOutput(
      run.output, run.exit_code, kModule, NumberReadReports(streams));
  if (run.exit_code == 0) {
    CheckSheet(sheet, PromptedTasks(dialogue), settings.task_count);
  }
}

void PlayRun(const numbrill::TrainingSettings& settings,
             const DialogueSettings& streams, std::string_view input,
             std::string_view draw_bytes, std::chrono::milliseconds step) {
  ByteDraws draws(draw_bytes);
  std::optional<numbrill::SeededSource> seeded;
  if (settings.seed) seeded.emplace(*settings.seed);
  numbrill::RandomSource& random =
      seeded ? static_cast<numbrill::RandomSource&>(*seeded) : draws;
  SteppingClock clock(step);
  const DialogueRun run = RunWithSettings(
      streams, std::string(input), kModule, [&](consoleio::Console& console) {
        numbrill::TrainingDialogue(console, random, settings, clock);
      });
  const std::string_view dialogue = CheckDialogueOutput(
      run.output, run.exit_code, kModule, NumberReadReports(streams));
  Require(settings.show_time || clock.readings() == 0,
          "the clock read without -z");
  CheckTrainingTranscript(dialogue, settings, run.exit_code == 0,
                          clock.ElapsedMs());
  if (settings.worksheet) PlaySheet(settings, streams, dialogue, draw_bytes);
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t settings_byte = input.Byte();
  const fuzz::DialogueSettings streams =
      fuzz::DecodeDialogueSettings(settings_byte);
  const std::chrono::milliseconds step(10 * (1 + input.Byte()));
  const std::string_view draw_bytes = input.Bytes(input.Byte());
  const std::string_view standard_input = input.Bytes(input.Byte());
  const std::vector<std::string_view> arguments =
      fuzz::SplitArguments(input.Rest());

  const fuzz::NumbrillOutcome expected =
      fuzz::ExpectedNumbrillOutcome(arguments);
  const auto read = numbrill::ParseCommandLine(arguments);
  const auto* settings = std::get_if<numbrill::TrainingSettings>(&read);
  if (settings == nullptr) {
    fuzz::Require(expected.kind != fuzz::NumbrillOutcome::Kind::kRun,
                  "a command line refused that the model runs");
    fuzz::CheckEarlyExit(fuzz::EarlyExitOf(read), fuzz::kModule,
                         fuzz::EarlyKindOf(expected.kind),
                         {(settings_byte & 0x80) != 0, streams.utf8_message});
    return 0;
  }
  fuzz::Require(expected.kind == fuzz::NumbrillOutcome::Kind::kRun,
                "a command line run that the model refuses");
  fuzz::RequireSameSettings(*settings, expected.settings);
  // A summary reads a file; a record's file is left out of the run, which
  // it does not change.
  if (!settings->summary_file && settings->task_count <= fuzz::kMostTasksRun) {
    fuzz::PlayRun(*settings, streams, standard_input, draw_bytes, step);
  }
  return 0;
}
