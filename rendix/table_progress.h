// A line on standard error that shows how far a long table has come: the
// rows done, the share of the input file read and the rows per second. It
// is for a person at a terminal only, so it is written straight to the
// terminal, never through the console: it is redrawn in place (CR, the
// text, then "erase to the end of the line") at most ten times a second,
// and erased when the table ends, however it ends. A write that the
// terminal refuses is dropped; the table goes on.
#ifndef RENDIX_TABLE_PROGRESS_H_
#define RENDIX_TABLE_PROGRESS_H_

#include <cstdint>
#include <functional>
#include <string>

#include "consoleio/byte_stream.h"

namespace rendix {

class TableProgress {
 public:
  // Seconds on a clock that never goes back.
  using Clock = std::function<double()>;

  // `terminal` (standard error at a terminal) must outlive the display;
  // `file_bytes` is the size of the input file.
  TableProgress(consoleio::ByteSink& terminal, std::uint64_t file_bytes,
                Clock now);
  // Erases the line, if one is shown.
  ~TableProgress();

  TableProgress(const TableProgress&) = delete;
  TableProgress& operator=(const TableProgress&) = delete;

  // After each row, with the input's bytes read so far: redraws the line at
  // the first row and then whenever a tenth of a second has passed.
  void RowDone(std::uint64_t bytes_read);

 private:
  // The text of the line for the rows done so far.
  std::string Text(std::uint64_t bytes_read, double elapsed) const;

  consoleio::ByteSink& terminal_;
  std::uint64_t file_bytes_;
  Clock now_;
  double start_;
  double shown_at_ = 0;
  bool shown_ = false;
  std::uint64_t rows_ = 0;
};

// A number with a point between groups of three digits, as German text
// writes it: 1234567 as "1.234.567".
std::string GroupedDigits(std::uint64_t value);

}  // namespace rendix

#endif  // RENDIX_TABLE_PROGRESS_H_
