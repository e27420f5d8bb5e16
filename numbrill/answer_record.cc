/*
 * Turns judged answers into CSV rows and appends them to the record's file. RecordingWatcher takes
 * the span between a prompt and its answer and, once the task is judged, hands it with the outcome
 * to AnswerRecord, which adds the wall-clock time and the seed, builds the row and writes it in
 * one call. The events must come in the order prompt shown, answered, judged, since the span is
 * carried between them in members. Two clocks are at work: the monotonic one measures, the wall
 * clock dates the row.
 */
#include "numbrill/answer_record.h"

#include "consoleio/console_error.h"
#include "numbrill/operators.h"
#include "numbrill/task_text.h"
#include "numbrill/text_fields.h"

namespace numbrill {

namespace {

constexpr char kSeparator = ';';

std::string_view YesNo(bool yes) { return yes ? "ja" : "nein"; }

// Tenths of a second, rounded half up, with the decimal comma: "3,4".
std::string SecondsText(std::chrono::nanoseconds taken) {
  // A tenth in nanoseconds: 3449 ms is 34.49 tenths and gives "3,4", 12050 ms is 120.5 and gives
  // "12,1".
  constexpr std::int64_t kTenth = 100'000'000;
  return TenthsText(taken.count(), kTenth);
}

}  // namespace

std::string SystemReason(int system_error) {
  // Nothing is thrown here: the error is built for its message text alone, so it gets no address.
  return std::string(
      consoleio::ConsoleError::Refused(system_error, nullptr).Message().view());
}

consoleio::OrProblem<std::unique_ptr<RecordFile>> OpenRecord(
    const std::string& path) {
  auto opened = OpenRecordFile(path);
  if (const int* error = std::get_if<int>(&opened)) {
    return consoleio::Problem{"Protokoll kann nicht ge\366ffnet werden (" +
                                  SystemReason(*error) + ")",
                              path};
  }
  return std::move(std::get<std::unique_ptr<RecordFile>>(opened));
}

std::string RecordRow(const RecordedAnswer& answer) {
  const auto result = Apply(answer.task.op, answer.task.x, answer.task.y);
  std::string row = IsoTimeText(answer.time);
  for (const std::string& field :
       {std::to_string(answer.seed), std::string(answer.setting),
        std::to_string(answer.number), std::string(YesNo(answer.repeat)),
        TaskText(answer.task), std::to_string(result),
        std::to_string(answer.answer),
        std::string(YesNo(answer.answer == result)),
        SecondsText(answer.taken)}) {
    row += kSeparator;
    row += field;
  }
  row += "\r\n";
  return row;
}

std::string RecordSetting(const TaskRules& rules, bool own_range) {
  if (rules.times_tables) return "Einmaleins";
  // With own_range set the loop never starts, so a typed 0 to 10 stays a "Bereich" although level
  // 1 has the same bounds.
  for (std::int32_t level = 1; !own_range && IsLevel(level); ++level) {
    const Range range = LevelNumbered(level).range;
    if (range.low == rules.range.low && range.high == rules.range.high) {
      return "Stufe " + std::to_string(level);
    }
  }
  return "Bereich " + std::to_string(rules.range.low) + " bis " +
         std::to_string(rules.range.high);
}

AnswerRecord::AnswerRecord(RecordFile& file, WallClock& clock,
                           std::uint64_t seed)
    : file_(file), clock_(clock), seed_(seed), needs_header_(file.WasEmpty()) {}

void AnswerRecord::Add(std::string_view setting, std::int64_t number,
                       bool repeat, const Task& task, std::int32_t answer,
                       std::chrono::nanoseconds taken) {
  std::string bytes = needs_header_ ? std::string(kRecordHeader) : "";
  bytes += RecordRow(
      {clock_.Now(), seed_, setting, number, repeat, task, answer, taken});
  if (const int error = file_.Append(bytes)) {
    throw consoleio::ConsoleError::Refused(error, __builtin_return_address(0));
  }
  // Cleared after the write has succeeded: a refused first write throws above and leaves the
  // header due.
  needs_header_ = false;
}

RecordingWatcher::RecordingWatcher(AnswerRecord& record, Clock& clock,
                                   AnswerWatcher* next)
    : record_(record), clock_(clock), next_(next) {}

// The other watcher reads its clock outside of this one's span, so that the
// span holds the user's time alone.
void RecordingWatcher::PromptShown() {
  if (next_ != nullptr) next_->PromptShown();
  prompt_shown_ = clock_.Now();
}

void RecordingWatcher::Answered() {
  taken_ = clock_.Now() - prompt_shown_;
  if (next_ != nullptr) next_->Answered();
}

void RecordingWatcher::Judged(const consoleio::Console& console,
                              std::string_view setting, std::int64_t number,
                              bool repeat, const TaskOutcome& outcome) {
  // Asks about the console's latest read, so Judged must run before anything else is read.
  if (!console.LastReadTookToken()) return;
  record_.Add(setting, number, repeat, outcome.task, outcome.answer, taken_);
}

}  // namespace numbrill
