#include "rendix/table_mode.h"

#include <string>

#include "consoleio/console.h"
#include "consoleio/program.h"
#include "rendix/table_row.h"

namespace rendix {

namespace {

// The field appended to `row`, and whether the row was valid.
struct Answer {
  RowResult result;
  char separator;
};

Answer AnswerRow(consoleio::RowRead read, const std::string& row, bool first) {
  if (read == consoleio::RowRead::kTooLong) {
    return {{.rate = {}, .error = kTooLongField}, ' '};
  }
  RowFields fields = SplitRow(row);
  if (first && IsHeaderRow(row)) {
    return {{.rate = std::string(kHeaderField), .error = {}}, fields.separator};
  }
  return {EvaluateRow(fields), fields.separator};
}

}  // namespace

bool CopyTable(consoleio::Console& console) {
  std::string row;
  row.reserve(kRowLimit);
  bool all_valid = true;
  for (bool first = true;; first = false) {
    const consoleio::RowRead read = console.ReadRow(row, kRowLimit);
    if (read == consoleio::RowRead::kEnd) return all_valid;
    const Answer answer = AnswerRow(read, row, first);
    all_valid = all_valid && answer.result.valid();
    // A row too long to keep is not written back, only its field.
    if (read == consoleio::RowRead::kRow && !row.empty()) {
      console.WriteText(row);
      console.WriteText(std::string_view(&answer.separator, 1));
    }
    console.WriteText(answer.result.field());
    console.WriteLineEnd();
  }
}

int RunTable(const char* argv0) {
  bool all_valid = true;
  const int exit_code =
      consoleio::RunProgram(argv0, [&all_valid](consoleio::Console& console) {
        all_valid = CopyTable(console);
      });
  return exit_code != 0 ? exit_code : (all_valid ? 0 : 1);
}

}  // namespace rendix
