#include "rendix/table_mode.h"

#include <string>

#include "consoleio/console_error.h"
#include "consoleio/input_stream.h"
#include "rendix/table_row.h"

namespace rendix {

namespace {

enum class RowRead { kRow, kTooLong, kEnd };

// Reads the next row into `row`, without its line end. Bytes beyond
// kRowLimit are dropped and make the row too long.
RowRead ReadRow(consoleio::InputStream& input, std::string& row) {
  row.clear();
  int byte = input.Next();
  if (byte == consoleio::InputStream::kEnd) return RowRead::kEnd;
  bool too_long = false;
  while (byte != consoleio::InputStream::kEnd && byte != '\r' && byte != '\n') {
    if (row.size() < kRowLimit) {
      row.push_back(static_cast<char>(byte));
    } else {
      too_long = true;
    }
    byte = input.Next();
  }
  if (byte == '\r') {
    // An LF right after the CR belongs to the same line end.
    if (input.Next() != '\n' && !input.at_end()) input.PutBack();
  }
  return too_long ? RowRead::kTooLong : RowRead::kRow;
}

// A refused read, positioned at the statement in the table loop that met it.
[[gnu::noinline]] consoleio::ConsoleError ReadRefusedAtCaller(int error) {
  return consoleio::ConsoleError::InOut(error, __builtin_return_address(0));
}

// The row as written back, and whether it was valid.
struct WrittenRow {
  std::string text;
  bool valid;
};

WrittenRow AnswerRow(RowRead read, const std::string& row, bool first) {
  if (read == RowRead::kTooLong) return {std::string(kTooLongField), false};
  if (first && IsHeaderRow(row)) {
    RowFields fields = SplitRow(row);
    return {JoinedRow(row, fields.separator, kHeaderField), true};
  }
  RowFields fields = SplitRow(row);
  RowResult result = EvaluateRow(fields);
  return {JoinedRow(row, fields.separator, result.field), result.valid};
}

}  // namespace

bool CopyTable(consoleio::ByteSource& rows, consoleio::Console& console) {
  consoleio::InputStream input(rows);
  std::string row;
  row.reserve(kRowLimit);
  bool all_valid = true;
  for (bool first = true;; first = false) {
    RowRead read = ReadRow(input, row);
    if (input.error() != 0) throw ReadRefusedAtCaller(input.error());
    if (read == RowRead::kEnd) return all_valid;
    WrittenRow written = AnswerRow(read, row, first);
    all_valid = all_valid && written.valid;
    console.WriteText(written.text);
    console.WriteLineEnd();
  }
}

}  // namespace rendix
