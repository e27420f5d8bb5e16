/*
 * Produces a printed sheet of arithmetic tasks with its solutions, in place of a dialogue. The
 * tasks are drawn first, then laid out as one string and written to the console in one go. Both
 * parts of the sheet are built from the same cells, widths and column count, so a solution stands
 * in the same column as its task. Each part carries a line with the options and the seed of the
 * run.
 */
#include "numbrill/worksheet.h"

#include <algorithm>
#include <vector>

#include "numbrill/levels.h"
#include "numbrill/operators.h"
#include "numbrill/task_text.h"
#include "numbrill/text_fields.h"
#include "numbrill/training_dialogue.h"

namespace numbrill {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kColumnGap = "   ";
// The line to write an answer on is never shorter than this.
constexpr std::size_t kMinAnswerRoom = 5;

constexpr std::string_view kNameLine =
    "Name: ______________________________    Datum: ________________";
constexpr std::string_view kRunLabel = "Aufgaben von: ";

// The parts of one task's cell, before they are padded.
struct Cell {
  std::string number;  // "12"
  std::string task;    // "7 * 8"
  std::string result;  // "56"
};

// How wide each part of a cell is on this sheet: the widest of its kind.
struct CellWidths {
  std::size_t number = 0;
  std::size_t task = 0;
  std::size_t answer = kMinAnswerRoom;

  // The 2 and the 3 are the ") " and " = " that CellStart writes, and must change with them. For
  // "10) 10 - 10 = _____" the sum is 2 + 2 + 7 + 3 + 5 = 19.
  std::size_t Total() const { return number + 2 + task + 3 + answer; }
};

// "12) 7 * 8 = " with the number and the task padded to their widths.
std::string CellStart(const Cell& cell, const CellWidths& widths) {
  return PadLeft(cell.number, widths.number) + ") " +
         PadRight(cell.task, widths.task) + " = ";
}

// The rows of cells, `columns` to a row, each cell padded to the full width
// but the last of its row; `answer` gives what stands after the "=".
template <typename Answer>
std::string Rows(const std::vector<Cell>& cells, const CellWidths& widths,
                 std::size_t columns, std::string_view between_rows,
                 Answer answer) {
  std::string text;
  // `columns` must be at least 1, or the loop would not advance. Ten cells in four columns give
  // the rows 0 to 3, 4 to 7 and 8 to 9.
  for (std::size_t first = 0; first < cells.size(); first += columns) {
    const std::size_t end = std::min(cells.size(), first + columns);
    std::string line;
    for (std::size_t i = first; i < end; ++i) {
      const std::string cell = CellStart(cells[i], widths) + answer(cells[i]);
      line += i + 1 < end
                  ? PadRight(cell, widths.Total()) + std::string(kColumnGap)
                  : cell;
    }
    text += line;
    text += kLineEnd;
    if (end < cells.size()) text += between_rows;
  }
  return text;
}

}  // namespace

std::string WorksheetText(std::span<const Task> tasks,
                          std::string_view run_line) {
  std::vector<Cell> cells;
  CellWidths widths;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const Task& task = tasks[i];
    Cell cell{std::to_string(i + 1), TaskText(task),
              std::to_string(Apply(task.op, task.x, task.y))};
    widths.number = std::max(widths.number, cell.number.size());
    widths.task = std::max(widths.task, cell.task.size());
    widths.answer = std::max(widths.answer, cell.result.size());
    // The cell is moved from here, so its sizes have to be read before.
    cells.push_back(std::move(cell));
  }
  // A row has one gap fewer than cells, so one gap is added to the sheet's width before dividing.
  // Cells of 19 take 22 each with their gap, and four of them 4 * 22 - 3 = 85. A cell wider than
  // the sheet still gets a column.
  const std::size_t columns =
      std::max<std::size_t>(1, (kSheetWidth + kColumnGap.size()) /
                                   (widths.Total() + kColumnGap.size()));
  const std::string run = std::string(kRunLabel) + std::string(run_line);
  const std::string room(widths.answer, '_');

  std::string text = std::string(kNameLine) + std::string(kLineEnd) + run +
                     std::string(kLineEnd) + std::string(kLineEnd);
  text += Rows(cells, widths, columns, kLineEnd,
               [&](const Cell&) -> const std::string& { return room; });
  // The form feed starts a new page, which keeps the solutions off the task sheet.
  text += "\fLoesungen";
  text += std::string(kLineEnd) + run + std::string(kLineEnd) +
          std::string(kLineEnd);
  text +=
      Rows(cells, widths, columns, "",
           [](const Cell& cell) -> const std::string& { return cell.result; });
  return text;
}

std::vector<Task> DrawRunTasks(RandomSource& random,
                               const TrainingSettings& settings) {
  // The settings must fix the rules by themselves, as there is no menu here to ask for a level.
  const TaskRules rules = *FixedTaskRules(settings);
  std::vector<Task> tasks;
  for (std::int32_t i = 0; i < settings.task_count; ++i) {
    // The kind is drawn before the operands; another order would turn the same seed into other
    // tasks.
    const Operator op = DrawOperator(random, settings.operations);
    tasks.push_back(DrawTask(random, op, rules));
  }
  return tasks;
}

std::string RunLine(const TrainingSettings& settings, std::uint64_t seed) {
  // Indexed by IndexOf, so the letters must keep the order of Operator.
  static constexpr char kLetters[kOperatorCount] = {'+', '-', 'x', ':'};
  std::string line = "numbrill";
  if (settings.times_tables) {
    line += " -e";
  } else if (settings.range) {
    line += " -b " + std::to_string(settings.range->low) + ":" +
            std::to_string(settings.range->high);
  } else {
    // Reached without times tables or a range, so the level must be set.
    line += " -s " + std::to_string(*settings.level);
  }
  line += " -n " + std::to_string(settings.task_count);
  // Without -r a run takes all four kinds, the times tables their two.
  const std::int32_t default_count =
      settings.times_tables ? 2 : static_cast<std::int32_t>(kOperatorCount);
  // Both kinds of the times tables need no -r, while multiplication alone gives " -r x".
  if (settings.operations.count < default_count) {
    std::string letters;
    for (Operator op : settings.operations.Chosen()) {
      letters += kLetters[IndexOf(op)];
    }
    line += " -r " + letters;
  }
  // Tests for presence, so an operand of 0 is written too.
  if (settings.right_operand) {
    line += " -k " + std::to_string(*settings.right_operand);
  }
  return line + " --startwert=" + std::to_string(seed);
}

// `seed` must be the one `random` was started with, or the sheet names a different run.
void WriteWorksheet(consoleio::Console& console, RandomSource& random,
                    const TrainingSettings& settings, std::uint64_t seed) {
  const std::vector<Task> tasks = DrawRunTasks(random, settings);
  console.WriteText(WorksheetText(tasks, RunLine(settings, seed)));
  console.FlushOutput();
}

}  // namespace numbrill
