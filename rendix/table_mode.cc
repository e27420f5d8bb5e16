#include "rendix/table_mode.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "consoleio/console.h"
#include "consoleio/program.h"
#include "rendix/table_row.h"

namespace rendix {

namespace {

// A UTF-8 byte-order mark, as some spreadsheets write before the first row.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What follows a row that is written back, and whether it was valid.
struct Answer {
  bool appended;  // false for a row without fields: nothing follows
  char separator;
  RowResult result;
};

// The answer to `row`; `header_possible` until a row with fields has come.
Answer AnswerRow(std::string_view row, bool& header_possible) {
  const RowFields fields = SplitRow(row);
  if (fields.count == 0) return {false, fields.separator, {}};
  const bool header = header_possible && IsHeaderRow(row);
  header_possible = false;
  if (header) {
    return {true,
            fields.separator,
            {.rate = std::string(kHeaderField), .error = {}}};
  }
  return {true, fields.separator, EvaluateRow(fields)};
}

}  // namespace

bool CopyTable(consoleio::Console& console, TableProgress* progress) {
  std::string row;
  row.reserve(kRowLimit + kByteOrderMark.size());
  bool all_valid = true;
  bool header_possible = true;
  // The first row may have a byte-order mark before it, which is no part of
  // it and goes back where it was.
  std::size_t limit = kRowLimit + kByteOrderMark.size();
  for (bool first = true;; first = false) {
    const consoleio::RowRead read = console.ReadRow(row, limit);
    if (read == consoleio::RowRead::kEnd) return all_valid;
    std::string_view text = row;
    if (first && text.starts_with(kByteOrderMark)) {
      text.remove_prefix(kByteOrderMark.size());
      console.WriteText(kByteOrderMark);
    }
    limit = kRowLimit;
    if (read == consoleio::RowRead::kTooLong || text.size() > kRowLimit) {
      // A row too long to keep is not written back, only its field.
      header_possible = false;
      all_valid = false;
      console.WriteLine(kTooLongField);
      if (progress != nullptr) progress->RowDone(console.InputBytesRead());
      continue;
    }
    const Answer answer = AnswerRow(text, header_possible);
    all_valid = all_valid && answer.result.valid();
    console.WriteText(text);
    if (answer.appended) {
      console.WriteText(std::string_view(&answer.separator, 1));
      console.WriteText(answer.result.field());
    }
    console.WriteLineEnd();
    if (progress != nullptr) progress->RowDone(console.InputBytesRead());
  }
}

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The table as a dialogue, which remembers whether every row was valid.
struct TableDialogue {
  // Standard error when it is a terminal, for the progress line; else null.
  consoleio::ByteSink* terminal = nullptr;
  bool all_valid = true;

  void operator()(consoleio::Console& console) {
    // Rows on a terminal are their own sign of life; the line would only
    // break them up.
    const std::optional<std::uint64_t> file_bytes = console.InputFileBytes();
    if (terminal == nullptr || !file_bytes || console.OutputIsTerminal()) {
      all_valid = CopyTable(console);
      return;
    }
    TableProgress progress(*terminal, *file_bytes, SteadySeconds);
    all_valid = CopyTable(console, &progress);
  }

  // The exit code of a run that ended with `run_code`.
  int ExitCode(int run_code) const {
    return run_code != 0 ? run_code : (all_valid ? 0 : 1);
  }
};

}  // namespace

int RunTable(const char* argv0) {
  const std::unique_ptr<consoleio::ByteSink> error =
      consoleio::OpenStandardError();
  TableDialogue table;
  if (error != nullptr && error->Kind() == consoleio::SinkKind::kTerminal) {
    table.terminal = error.get();
  }
  return table.ExitCode(consoleio::RunProgram(argv0, table));
}

int RunTable(consoleio::ByteSource& input, consoleio::ByteSink& output,
             const consoleio::ReportSettings& settings) {
  TableDialogue table;
  return table.ExitCode(consoleio::RunDialogue(input, output, settings, table));
}

}  // namespace rendix
