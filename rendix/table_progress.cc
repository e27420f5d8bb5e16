/*
 * Counts finished rows and turns them into a one-line German status that overwrites itself.
 * RowDone decides from the clock whether to draw, and Text builds the line. Rates run from the
 * clock reading taken at construction.
 */
#include "rendix/table_progress.h"

#include <string_view>
#include <utility>

namespace rendix {

namespace {

// Back to the start of the line, and the rest of it cleared after the text.
constexpr std::string_view kLineStart = "\r";
constexpr std::string_view kEraseToEnd = "\x1b[K";
constexpr double kRedrawSeconds = 0.1;

void Show(consoleio::ByteSink& terminal, std::string_view text) {
  terminal.Write(text.data(), text.size());  // a refusal only loses the line
}

}  // namespace

std::string GroupedDigits(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // Works from the right, so an insertion leaves the positions still to come unshifted: 1234567
  // becomes 1234.567 at 7, then 1.234.567 at 4, and stops at 1.
  for (std::size_t at = digits.size(); at > 3; at -= 3) {
    digits.insert(at - 3, 1, '.');
  }
  return digits;
}

TableProgress::TableProgress(consoleio::ByteSink& terminal,
                             std::uint64_t file_bytes, Clock now)
    : terminal_(terminal),
      file_bytes_(file_bytes),
      now_(std::move(now)),
      start_(now_()) {}

TableProgress::~TableProgress() {
  if (shown_) {
    Show(terminal_, std::string(kLineStart) + std::string(kEraseToEnd));
  }
}

void TableProgress::RowDone(std::uint64_t bytes_read) {
  ++rows_;
  const double now = now_();
  // The row is already counted, so skipped redraws lose nothing: rows at 0, 0.05, 0.099 and 0.1 s
  // draw "1 Zeile", then "4 Zeilen".
  if (shown_ && now - shown_at_ < kRedrawSeconds) return;
  shown_ = true;
  shown_at_ = now;
  Show(terminal_, std::string(kLineStart) + Text(bytes_read, now - start_) +
                      std::string(kEraseToEnd));
}

std::string TableProgress::Text(std::uint64_t bytes_read,
                                double elapsed) const {
  // Testing for zero first keeps an empty file from dividing by zero.
  const std::uint64_t percent = file_bytes_ == 0 || bytes_read >= file_bytes_
                                    ? 100
                                    : bytes_read * 100 / file_bytes_;
  std::string text = "rendix: " + GroupedDigits(rows_) +
                     (rows_ == 1 ? " Zeile, " : " Zeilen, ") +
                     std::to_string(percent) + " % gelesen";
  // Also keeps a zero elapsed time out of the division. The cast truncates: 3 rows in 2.0 s show
  // as 1.
  if (elapsed >= kRedrawSeconds) {
    const auto per_second =
        static_cast<std::uint64_t>(static_cast<double>(rows_) / elapsed);
    text += ", " + GroupedDigits(per_second) + " Zeilen/s";
  }
  return text;
}

}  // namespace rendix
