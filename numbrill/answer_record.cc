#include "numbrill/answer_record.h"

#include "consoleio/console.h"
#include "numbrill/operators.h"
#include "numbrill/task_text.h"

namespace numbrill {

namespace {

constexpr char kSeparator = ';';

std::string_view YesNo(bool yes) { return yes ? "ja" : "nein"; }

// Tenths of a second, rounded half up, with the decimal comma: "3,4".
std::string SecondsText(std::chrono::nanoseconds taken) {
  constexpr std::int64_t kTenth = 100'000'000;
  const std::int64_t tenths = (taken.count() + kTenth / 2) / kTenth;
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

}  // namespace

std::string RecordRow(const RecordedAnswer& answer) {
  const std::int32_t result =
      Apply(answer.task.op, answer.task.x, answer.task.y);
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

std::string LevelSetting(std::int32_t level) {
  return "Stufe " + std::to_string(level);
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
    consoleio::RaiseRefusalAtCaller(error);
  }
  needs_header_ = false;
}

}  // namespace numbrill
