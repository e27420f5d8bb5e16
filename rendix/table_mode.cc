#include "rendix/table_mode.h"

#include <string>

#include "consoleio/console.h"
#include "consoleio/console_error.h"
#include "consoleio/input_stream.h"
#include "rendix/table_row.h"

namespace rendix {

namespace {

enum class RowRead { kRow, kTooLong, kEnd };

// The rows of the input, one after the other. A CR ends its row at once; an
// LF right after it is passed over with the next row, so that a row ended by
// CR alone is answered before another byte arrives.
class RowReader {
 public:
  explicit RowReader(consoleio::InputStream& input) : input_(input) {}

  // Reads the next row into `row`, without its line end. Bytes beyond
  // kRowLimit are dropped and make the row too long.
  RowRead Next(std::string& row) {
    row.clear();
    int byte = input_.Next();
    if (after_cr_ && byte == '\n') byte = input_.Next();
    after_cr_ = false;
    if (byte == consoleio::InputStream::kEnd) return RowRead::kEnd;
    bool too_long = false;
    while (byte != consoleio::InputStream::kEnd && byte != '\r' &&
           byte != '\n') {
      if (row.size() < kRowLimit) {
        row.push_back(static_cast<char>(byte));
      } else {
        too_long = true;
      }
      byte = input_.Next();
    }
    after_cr_ = byte == '\r';
    return too_long ? RowRead::kTooLong : RowRead::kRow;
  }

 private:
  consoleio::InputStream& input_;
  bool after_cr_ = false;
};

// The field appended to `row`, and whether the row was valid.
struct Answer {
  RowResult result;
  char separator;
};

Answer AnswerRow(RowRead read, const std::string& row, bool first) {
  if (read == RowRead::kTooLong) {
    return {{.rate = {}, .error = kTooLongField}, ' '};
  }
  RowFields fields = SplitRow(row);
  if (first && IsHeaderRow(row)) {
    return {{.rate = std::string(kHeaderField), .error = {}}, fields.separator};
  }
  return {EvaluateRow(fields), fields.separator};
}

}  // namespace

bool CopyTable(consoleio::ByteSource& rows, consoleio::Console& console) {
  consoleio::InputStream input(rows);
  if (!input.has_memory()) {
    consoleio::RaiseAtCaller(consoleio::ErrorClass::kOutOfMemory);
  }
  RowReader reader(input);
  std::string row;
  row.reserve(kRowLimit);
  bool all_valid = true;
  for (bool first = true;; first = false) {
    RowRead read = reader.Next(row);
    if (input.error() != 0) consoleio::RaiseRefusalAtCaller(input.error());
    if (read == RowRead::kEnd) return all_valid;
    const Answer answer = AnswerRow(read, row, first);
    all_valid = all_valid && answer.result.valid();
    // A row too long to keep is not written back, only its field.
    if (read == RowRead::kRow && !row.empty()) {
      console.WriteText(row);
      console.WriteText(std::string_view(&answer.separator, 1));
    }
    console.WriteText(answer.result.field());
    console.WriteLineEnd();
  }
}

}  // namespace rendix
