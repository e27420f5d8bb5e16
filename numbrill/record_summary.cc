/*
 * Turns the bytes of an answer record into the printed summary. SummarizeRecord cuts the text into
 * lines, has ReadRow check a line and reduce it to a Row, and adds the Row to the tallies, the
 * count of runs and the list of wrongly answered tasks; a line that ReadRow refuses becomes a
 * problem with its line number instead. When the lines are used up, OperationsPart, WorstPart and
 * RunsPart lay out the three parts of the table. RunRecordSummary puts this between reading the
 * file and writing to the two output streams, and settles the exit code.
 */
#include "numbrill/record_summary.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

#include "consoleio/byte_stream.h"
#include "consoleio/console.h"
#include "consoleio/problem.h"
#include "consoleio/program.h"
#include "consoleio/usage.h"
#include "numbrill/answer_record.h"
#include "numbrill/operators.h"
#include "numbrill/record_file.h"
#include "numbrill/task_text.h"
#include "numbrill/text_fields.h"

namespace numbrill {

namespace {

// ReadRow's indices 0 to 9 and its list of checks follow this count, and the static_assert below
// ties it to the header.
constexpr std::size_t kFieldCount = 10;
constexpr std::size_t kWorstShown = 10;

// What the summary takes from a row.
struct Row {
  // The first ten characters of the time as written; the offset is not converted, so a run late in
  // the evening stays on its local day.
  std::string date;  // "2026-12-21", the local date of the answer
  // True for number 1 when it is no repeat. A repeated first task has number 1 too, and would
  // otherwise count its run twice.
  bool first_of_run = false;
  Operator op = Operator::kPlus;
  std::string task;
  bool right = false;
  // Whole tenths keep the sums exact; rounding is left to the one division when the table is laid
  // out.
  std::int64_t tenths = 0;  // the seconds taken, in tenths
};

// The record's header row without its line end: its fields name the row's
// fields in the problem lines.
constexpr std::string_view kHeaderRow =
    kRecordHeader.substr(0, kRecordHeader.size() - 2);
// Nine semicolons make ten fields. ReadRow looks up a failed field's name in the header by the
// same index, so a shorter header would be read past its end.
static_assert(std::count(kHeaderRow.begin(), kHeaderRow.end(), ';') + 1 ==
              kFieldCount);

// The operations' names in the table, indexed by Operator.
constexpr std::string_view kOperationNames[kOperatorCount] = {
    "Addition", "Subtraktion", "Multiplikation", "Division"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The test for empty text is needed because all_of is true of an empty range.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// The spelling must match exactly, so "Ja" is refused. No value means unreadable, which callers
// must keep apart from false.
std::optional<bool> ReadYesNo(std::string_view text) {
  if (text == "ja") return true;
  if (text == "nein") return false;
  return std::nullopt;
}

// "YYYY-MM-DDThh:mm:ss+hh:mm" (or -hh:mm): digits where digits belong.
bool IsIsoTime(std::string_view text) {
  // In the shape, '0' stands for a digit and '+' for either sign; the other characters stand for
  // themselves.
  constexpr std::string_view kShape = "0000-00-00T00:00:00+00:00";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool fits = kShape[i] == '0'   ? IsDigit(text[i])
                      : kShape[i] == '+' ? text[i] == '+' || text[i] == '-'
                                         : text[i] == kShape[i];
    if (!fits) return false;
  }
  return true;
}

// Seconds with one decimal after the comma, in tenths.
std::optional<std::int64_t> ReadTenths(std::string_view text) {
  // The first comma must be the last character but one: "2,05" has it at 1 with a size of 4, and 1
  // + 2 is not 4. AllDigits then rules out a sign and an empty whole part.
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || comma + 2 != text.size() ||
      !AllDigits(text.substr(0, comma)) || !IsDigit(text.back())) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> seconds =
      ReadDecimal<std::int64_t>(text.substr(0, comma));
  // With this limit, times 10 plus a digit comes to about half the type's range at most, so the
  // line below cannot overflow.
  if (!seconds || *seconds > std::numeric_limits<std::int64_t>::max() / 20)
    return std::nullopt;
  // "4,1" gives 4 * 10 + 1 = 41.
  return *seconds * 10 + (text.back() - '0');
}

// The ten fields of a row, or fewer or more when it has another count.
std::vector<std::string_view> SplitFields(std::string_view line) {
  // The fields are views into `line`, whose bytes must outlive them. Empty text gives one empty
  // field, and a semicolon at the end gives an empty last one.
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t separator = line.find(';');
    fields.push_back(line.substr(0, separator));
    if (separator == std::string_view::npos) return fields;
    line.remove_prefix(separator + 1);
  }
}

// The row in `line`, or why it cannot be read: the name of the first field
// that holds no value of its kind.
consoleio::OrProblem<Row, std::string> ReadRow(std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line);
  // The count comes first, since the indices below rely on ten fields being there.
  if (fields.size() != kFieldCount) {
    return std::to_string(fields.size()) + " statt " +
           std::to_string(kFieldCount) + " Felder";
  }
  const std::optional<std::int64_t> number =
      ReadDecimal<std::int64_t>(fields[3]);
  const std::optional<bool> repeat = ReadYesNo(fields[4]);
  const std::optional<Task> task = ParseTaskText(fields[5]);
  const std::optional<bool> right = ReadYesNo(fields[8]);
  const std::optional<std::int64_t> tenths = ReadTenths(fields[9]);
  // In the order of the header's fields, so that the first false entry names the leftmost bad
  // field. The result and the answer need only be numbers: whether the answer was right is taken
  // from its own field, not worked out again.
  const bool readable[kFieldCount] = {
      IsIsoTime(fields[0]),
      AllDigits(fields[1]) && ReadDecimal<std::uint64_t>(fields[1]),
      !fields[2].empty(),
      number && *number >= 1,
      repeat.has_value(),
      task.has_value(),
      ReadDecimal<std::int64_t>(fields[6]).has_value(),
      ReadDecimal<std::int64_t>(fields[7]).has_value(),
      right.has_value(),
      tenths.has_value()};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (!readable[i]) return std::string(SplitFields(kHeaderRow)[i]);
  }
  // All checks have passed, so the optionals hold values. The task's text is written anew from the
  // parsed task, which gives rows of the same task the same key for counting.
  return Row{std::string(fields[0].substr(0, 10)),
             *number == 1 && !*repeat,
             task->op,
             TaskText(*task),
             *right,
             *tenths};
}

// Counts of one operation, or of all together.
struct Tally {
  std::int64_t tasks = 0;
  std::int64_t right = 0;
  std::int64_t tenths = 0;

  void Add(const Row& row) {
    ++tasks;
    right += row.right ? 1 : 0;
    tenths += row.tenths;
  }
};

// An entry starts with a count of 0, and SummarizeRecord raises it for the first wrong answer as
// for later ones.
struct WrongTask {
  std::string task;
  std::int64_t count = 0;
  std::size_t first = 0;  // the order of its first wrong answer
};

// A line of the table: the first column left-aligned in `first_width`, the
// others right-aligned in theirs.
std::string TableLine(std::string_view first, std::size_t first_width,
                      std::initializer_list<std::string_view> others,
                      std::initializer_list<std::size_t> widths) {
  std::string line = PadRight(first, first_width);
  // Runs in step with `others` without a check of its own, so `widths` must hold at least as many
  // entries.
  const auto* width = widths.begin();
  for (std::string_view other : others) line += PadLeft(other, *width++);
  line += "\r\n";
  return line;
}

std::string TallyLine(std::string_view name, const Tally& tally) {
  // Without tasks there is nothing to divide by, and a dash stands in for both figures. Otherwise
  // the share is worked out in tenths of a percent: 1 right of 3 is 1000 / 3, shown as 33,3 %.
  const bool any = tally.tasks > 0;
  return TableLine(
      name, 16,
      {std::to_string(tally.tasks),
       any ? TenthsText(1000 * tally.right, tally.tasks) + " %" : "-",
       any ? TenthsText(tally.tenths, tally.tasks) : "-"},
      {10, 10, 21});
}

std::string OperationsPart(const std::array<Tally, kOperatorCount>& tallies,
                           const Tally& total) {
  // The widths must match those in TallyLine, or the headings no longer stand over their columns.
  std::string part =
      TableLine("Rechenart", 16, {"Aufgaben", "richtig", "Sekunden im Mittel"},
                {10, 10, 21});
  for (Operator op : kAllOperators) {
    part += TallyLine(kOperationNames[IndexOf(op)], tallies[IndexOf(op)]);
  }
  part += TallyLine("Zusammen", total);
  return part + "\r\n";
}

std::string WorstPart(std::vector<WrongTask> wrong) {
  // `first` differs between entries, so the order is fully determined and the same record gives
  // the same table.
  std::stable_sort(
      wrong.begin(), wrong.end(), [](const WrongTask& a, const WrongTask& b) {
        return a.count > b.count || (a.count == b.count && a.first < b.first);
      });
  std::string part =
      TableLine("Am haeufigsten falsch beantwortet", 36, {"falsch"}, {10});
  if (wrong.empty()) part += "keine\r\n";
  for (std::size_t i = 0; i < wrong.size() && i < kWorstShown; ++i) {
    part +=
        TableLine(wrong[i].task, 36, {std::to_string(wrong[i].count)}, {10});
  }
  return part + "\r\n";
}

std::string RunsPart(const std::map<std::string, std::int64_t>& runs) {
  std::string part = TableLine("Tag", 16, {"Laeufe"}, {10});
  if (runs.empty()) part += "keine\r\n";
  // The map runs through its keys in ascending order, which for dates written year first is the
  // order of time.
  for (const auto& [day, count] : runs) {
    part += TableLine(day, 16, {std::to_string(count)}, {10});
  }
  return part + "\r\n";
}

// The lines of `text`, each without its line end (CR LF or LF).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  // A line end at the very end of the text adds no further line, but empty lines in between are
  // kept, so that an index plus 1 is the line's number in the file.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

RecordSummary SummarizeRecord(std::string_view record) {
  RecordSummary summary;
  std::array<Tally, kOperatorCount> tallies{};
  Tally total;
  std::vector<WrongTask> wrong;
  // From a task's text to its index in `wrong`. Entries are only added at the end while rows are
  // read, so the indices stay valid; sorting waits until the loop is done.
  std::unordered_map<std::string, std::size_t> wrong_index;
  std::map<std::string, std::int64_t> runs;
  const std::vector<std::string_view> lines = SplitLines(record);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i] == kHeaderRow) continue;
    auto read = ReadRow(lines[i]);
    if (auto* reason = std::get_if<std::string>(&read)) {
      summary.problems.push_back(
          {static_cast<std::int64_t>(i + 1), std::move(*reason)});
      continue;
    }
    const Row& row = std::get<Row>(read);
    tallies[IndexOf(row.op)].Add(row);
    total.Add(row);
    if (row.first_of_run) ++runs[row.date];
    // Right answers leave here, so the tallies and the run count must come before this line.
    if (row.right) continue;
    // For a new task the size is the index that the push below will fill; for a known one
    // try_emplace keeps the index already stored.
    const auto [at, is_new] = wrong_index.try_emplace(row.task, wrong.size());
    if (is_new) wrong.push_back({row.task, 0, wrong.size()});
    ++wrong[at->second].count;
  }
  summary.table = OperationsPart(tallies, total) + WorstPart(std::move(wrong)) +
                  RunsPart(runs);
  return summary;
}

std::string UnreadableRowLine(std::string_view program, std::string_view file,
                              const RecordProblem& problem) {
  return std::string(program) + ": " + std::string(file) + ":" +
         std::to_string(problem.line) + ": Zeile nicht lesbar (" +
         problem.reason + ")\r\n";
}

int RunRecordSummary(const char* argv0, std::string_view program,
                     const std::string& path) {
  auto read = ReadWholeFile(path);
  if (const int* error = std::get_if<int>(&read)) {
    return consoleio::EndBeforeDialogue(
        consoleio::Problem{"Protokoll kann nicht gelesen werden (" +
                               SystemReason(*error) + ")",
                           path},
        program);
  }
  const RecordSummary summary = SummarizeRecord(std::get<std::string>(read));
  const int exit_code =
      consoleio::RunProgram(argv0, [&](consoleio::Console& console) {
        console.WriteText(summary.table);
        console.FlushOutput();
      });
  // Once a row was unreadable the result is 1, whatever the console run returned.
  if (summary.problems.empty()) return exit_code;
  std::unique_ptr<consoleio::ByteSink> error = consoleio::OpenStandardError();
  // Without a standard error the lines are dropped, but the exit code still tells of the
  // unreadable rows.
  if (error != nullptr) {
    for (const RecordProblem& problem : summary.problems) {
      const std::string line = UnreadableRowLine(program, path, problem);
      error->Write(line.data(), line.size());
    }
  }
  return 1;
}

}  // namespace numbrill
