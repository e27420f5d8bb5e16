#include "numbrill/training_dialogue.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numbrill/levels.h"
#include "numbrill/tasks.h"

namespace numbrill {

namespace {

// A count that may pass 32 bits, in decimal, with no line end.
void WriteCount(consoleio::Console& console, std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value);
  console.WriteText(std::string_view(digits, end.ptr - digits));
}

// The title, ending in an empty line.
void WriteGreeting(consoleio::Console& console) {
  console.WriteLine("Willkommen zum Mathetrainer");
  console.WriteLine("---------------------------");
  console.WriteLineEnd();
}

// The level menu, ending in an empty line.
void WriteMenu(consoleio::Console& console) {
  console.WriteLine(kMenuQuestion);
  for (const Level& level : kLevels) console.WriteLine(level.menu_line);
  console.WriteLineEnd();
}

// Prompts for the level and reads it; a patient read gives nothing for a
// token that is no number.
std::optional<std::int32_t> PromptLevel(consoleio::Console& console,
                                        bool patient) {
  console.WriteText("Schwierigkeitsgrad: ");
  console.FlushOutput();
  // No valid level can follow the end of input; reading 0 for ever would
  // repeat the prompt without end, so the run fails instead.
  if (patient) return console.TryReadIntegerLine(consoleio::AtEnd::kFails);
  return console.ReadIntegerLine(consoleio::AtEnd::kFails);
}

// Whether the menu takes `level`: a level whose range holds the fixed right
// operand, if there is one.
bool Accepts(std::optional<std::int32_t> level,
             std::optional<std::int32_t> right_operand) {
  return level && IsLevel(*level) &&
         (!right_operand ||
          Contains(LevelNumbered(*level).range, *right_operand));
}

// Asks again, as often as needed, until the menu takes the level.
const Level& ReadLevel(consoleio::Console& console,
                       const TrainingSettings& settings) {
  std::optional<std::int32_t> level = PromptLevel(console, settings.patient);
  while (!Accepts(level, settings.right_operand)) {
    console.WriteLine(kAskAgain);
    level = PromptLevel(console, settings.patient);
  }
  return LevelNumbered(*level);
}

// The rules that the settings fix, or those of the level that the user
// picks from the menu.
TaskRules ChooseRules(consoleio::Console& console,
                      const TrainingSettings& settings) {
  if (std::optional<TaskRules> rules = FixedTaskRules(settings)) return *rules;
  WriteMenu(console);
  TaskRules rules;
  rules.range = ReadLevel(console, settings).range;
  rules.right_operand = settings.right_operand;
  console.WriteLineEnd();
  return rules;
}

// "Aufgabe 3: " or "Wiederholung 1: ", which the task's word completes.
void WriteHeader(consoleio::Console& console, std::string_view kind,
                 std::int64_t number) {
  console.WriteText(kind);
  WriteCount(console, number);
  console.WriteText(": ");
  console.FlushOutput();
}

// The time from the first prompt to the last answer.
class TaskTimer : public AnswerWatcher {
 public:
  explicit TaskTimer(Clock& clock) : clock_(clock) {}

  void PromptShown() override {
    if (!first_prompt_) first_prompt_ = clock_.Now();
  }
  void Answered() override { last_answer_ = clock_.Now(); }
  std::chrono::nanoseconds Elapsed() const {
    return first_prompt_ ? last_answer_ - *first_prompt_
                         : std::chrono::nanoseconds(0);
  }

 private:
  Clock& clock_;
  std::optional<std::chrono::nanoseconds> first_prompt_;
  std::chrono::nanoseconds last_answer_{0};
};

// Hands every judged task to the record of answers, when there is one.
class RunRecord {
 public:
  RunRecord(AnswerRecord* record, Clock& clock, std::string setting,
            Asking& asking) {
    if (record == nullptr) return;
    watcher_.emplace(*record, clock, asking.watcher);
    asking.watcher = &*watcher_;
    setting_ = std::move(setting);
  }

  void Judged(const consoleio::Console& console, std::int64_t number,
              bool repeat, const TaskOutcome& outcome) {
    if (watcher_) watcher_->Judged(console, setting_, number, repeat, outcome);
  }

 private:
  std::optional<RecordingWatcher> watcher_;
  std::string setting_;
};

// Asks the missed tasks again, in order and round after round, until each
// is answered right; returns how many were asked. A read that met the end
// of input would answer 0 for ever, so the repeats stop there.
std::int64_t RepeatMissed(consoleio::Console& console, std::vector<Task> missed,
                          const Asking& asking, RunRecord& record) {
  std::int64_t repeats = 0;
  std::vector<Task> still_missed;
  while (!missed.empty()) {
    for (const Task& task : missed) {
      if (console.InputEnded()) return repeats;
      WriteHeader(console, "Wiederholung ", ++repeats);
      const TaskOutcome outcome = AskAgain(console, task, asking);
      record.Judged(console, repeats, true, outcome);
      console.WriteLineEnd();  // the empty line after the task
      if (!outcome.right) still_missed.push_back(task);
    }
    missed.swap(still_missed);
    still_missed.clear();
  }
  return repeats;
}

// The line with the number of right answers: "Von 10 Aufgaben haben Sie
// 7 richtig beantwortet.", and "Von 1 Aufgabe" for a single task.
void WriteScore(consoleio::Console& console, std::int32_t task_count,
                std::int32_t right_count) {
  console.WriteText("Von ");
  console.WriteInteger(task_count);
  console.WriteText(task_count == 1 ? " Aufgabe haben Sie "
                                    : " Aufgaben haben Sie ");
  console.WriteInteger(right_count);
  console.WriteText(" richtig beantwortet.");
  console.WriteLineEnd();
}

void WriteRepeatCount(consoleio::Console& console, std::int64_t repeats) {
  console.WriteText("Benoetigte Wiederholungen: ");
  WriteCount(console, repeats);
  console.WriteLineEnd();
}

// Tenths of a second, rounded half up, as "83.4".
void WriteSeconds(consoleio::Console& console, std::chrono::nanoseconds time,
                  std::int64_t divisor) {
  constexpr std::int64_t kTenth = 100'000'000;
  const std::int64_t tenths =
      (time.count() + kTenth * divisor / 2) / (kTenth * divisor);
  WriteCount(console, tenths / 10);
  console.WriteText(".");
  WriteCount(console, tenths % 10);
}

// "Zeit: 83.4 Sekunden, 8.3 Sekunden je Aufgabe".
void WriteTime(consoleio::Console& console, std::chrono::nanoseconds time,
               std::int32_t task_count) {
  console.WriteText("Zeit: ");
  WriteSeconds(console, time, 1);
  console.WriteText(" Sekunden, ");
  WriteSeconds(console, time, task_count);
  console.WriteText(" Sekunden je Aufgabe");
  console.WriteLineEnd();
}

}  // namespace

std::optional<TaskRules> FixedTaskRules(const TrainingSettings& settings) {
  TaskRules rules;
  rules.right_operand = settings.right_operand;
  if (settings.times_tables) {
    rules.times_tables = true;
  } else if (settings.range) {
    rules.range = *settings.range;
  } else if (settings.level) {
    rules.range = LevelNumbered(*settings.level).range;
  } else {
    return std::nullopt;
  }
  return rules;
}

void TrainingDialogue(consoleio::Console& console, RandomSource& random,
                      const TrainingSettings& settings, Clock& clock,
                      AnswerRecord* record) {
  WriteGreeting(console);
  const TaskRules rules = ChooseRules(console, settings);
  TaskTimer timer(clock);
  Asking asking;
  asking.patient = settings.patient;
  if (settings.show_time) asking.watcher = &timer;
  RunRecord run_record(
      record, clock, RecordSetting(rules, settings.range.has_value()), asking);
  std::vector<Task> missed;
  std::int32_t wrong_count = 0;
  for (std::int32_t number = 1; number <= settings.task_count; ++number) {
    // In the run's sequence each task takes its kind first, then its numbers.
    WriteHeader(console, "Aufgabe ", number);
    const Operator op = DrawOperator(random, settings.operations);
    const TaskOutcome outcome = AskTask(console, random, op, rules, asking);
    run_record.Judged(console, number, false, outcome);
    // The task routine's output ends with a line end, so this is the empty
    // line after the task.
    console.WriteLineEnd();
    if (!outcome.right) {
      ++wrong_count;
      if (settings.repeat_wrong) missed.push_back(outcome.task);
    }
  }
  // Without repeats nothing was kept, so nothing is asked again.
  const std::int64_t repeats =
      RepeatMissed(console, std::move(missed), asking, run_record);
  WriteScore(console, settings.task_count, settings.task_count - wrong_count);
  if (settings.repeat_wrong) WriteRepeatCount(console, repeats);
  if (settings.show_time)
    WriteTime(console, timer.Elapsed(), settings.task_count);
  console.WaitForLine();
}

void TrainingDialogue(consoleio::Console& console, RandomSource& random) {
  MonotonicClock clock;
  TrainingDialogue(console, random, TrainingSettings{}, clock);
}

}  // namespace numbrill
