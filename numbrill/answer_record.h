// The record of answers (-p): one row of German CSV for every answered
// task, repeats included, appended to a file as soon as the answer is
// judged, so that a run cut off later loses no answer given before.
//
// A row is ten fields separated by ';', ending in CR LF, with the decimal
// comma: the time (ISO 8601 with the UTC offset), the start value, the level
// or range, the task's number (a repeat keeps the number of the task it
// repeats), "ja" when it is a repeat, the task as shown ("7 * 8"), the right
// result, the answer, "ja"/"nein" for right or wrong, and the seconds taken
// from the prompt to the answer, to a tenth ("3,4"). No field holds ';' or
// '"', so none is quoted. A file that is new or empty gets the header row
// first, in the same write as the first row.
#ifndef NUMBRILL_ANSWER_RECORD_H_
#define NUMBRILL_ANSWER_RECORD_H_

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "consoleio/console.h"
#include "consoleio/problem.h"
#include "numbrill/clock.h"
#include "numbrill/local_time.h"
#include "numbrill/record_file.h"
#include "numbrill/tasks.h"

namespace numbrill {

// The first row of a record, naming the fields.
inline constexpr std::string_view kRecordHeader =
    "Zeit;Startwert;Stufe oder Bereich;Nummer;Wiederholung;Aufgabe;"
    "Ergebnis;Antwort;Richtig;Sekunden\r\n";

// What the system's error number `system_error` means, in the words of the
// failure report ("Dateizugriff verweigert"), Windows-1252.
std::string SystemReason(int system_error);

// The record's file named `path`, opened for the run, or the usage error
// that names it and the system's reason ("Datei nicht gefunden").
consoleio::OrProblem<std::unique_ptr<RecordFile>> OpenRecord(
    const std::string& path);

// One answered task, as a row keeps it.
struct RecordedAnswer {
  LocalTime time;
  std::uint64_t seed = 0;
  std::string_view setting;  // "Stufe 2", "Bereich 0 bis 20", ...
  std::int64_t number = 0;   // 1 to the task count
  bool repeat = false;
  Task task{};
  std::int32_t answer = 0;
  std::chrono::nanoseconds taken{0};
};

// The row of `answer`, CR LF included; right or wrong by the task's result.
std::string RecordRow(const RecordedAnswer& answer);

// How the record names the rules of a run's tasks: "Stufe 2" for a level's
// range, "Bereich -20 bis 20" for a range of the user's own (`own_range`),
// "Einmaleins" for the times tables.
std::string RecordSetting(const TaskRules& rules, bool own_range);

// The rows of one run, appended to its file.
class AnswerRecord {
 public:
  // `file` and `clock` must outlive the record; `seed` is the run's.
  AnswerRecord(RecordFile& file, WallClock& clock, std::uint64_t seed);

  // Appends the row of one answered task, stamped with the clock's time
  // now. A refusal of the system raises EInOutError with its number, as
  // the console raises a refused write, positioned at the caller's
  // statement (out of line for that, as the console's operations are).
  [[gnu::noinline]] void Add(std::string_view setting, std::int64_t number,
                             bool repeat, const Task& task, std::int32_t answer,
                             std::chrono::nanoseconds taken);

 private:
  RecordFile& file_;
  WallClock& clock_;
  std::uint64_t seed_;
  bool needs_header_;
};

// The dialogue's hook into the record: watches each prompt and answer for
// the seconds taken, and appends the row once the task is judged. Passes
// each event on to `next` (the run's own timer), when not null.
class RecordingWatcher : public AnswerWatcher {
 public:
  // `record` and `clock` (a monotonic one) must outlive the watcher.
  RecordingWatcher(AnswerRecord& record, Clock& clock, AnswerWatcher* next);

  void PromptShown() override;
  void Answered() override;

  // Appends the row of the task just judged, as `console` read its answer:
  // an answer that the end of input gave is none, and gets no row.
  void Judged(const consoleio::Console& console, std::string_view setting,
              std::int64_t number, bool repeat, const TaskOutcome& outcome);

 private:
  AnswerRecord& record_;
  Clock& clock_;
  AnswerWatcher* next_;
  std::chrono::nanoseconds prompt_shown_{0};
  std::chrono::nanoseconds taken_{0};
};

}  // namespace numbrill

#endif  // NUMBRILL_ANSWER_RECORD_H_
