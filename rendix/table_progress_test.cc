#include "rendix/table_progress.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "consoleio/testing/memory_streams.h"
#include "gtest/gtest.h"

namespace rendix {
namespace {

using consoleio::testing::MemorySink;

// The lines drawn for rows done at the given times (seconds after the
// start), each with the bytes read after it, of a file of `file_bytes`.
std::string Drawn(std::uint64_t file_bytes, const std::vector<double>& times,
                  const std::vector<std::uint64_t>& bytes) {
  MemorySink terminal(consoleio::SinkKind::kTerminal);
  double now = 0;
  {
    TableProgress progress(terminal, file_bytes, [&now] { return now; });
    for (std::size_t row = 0; row < times.size(); ++row) {
      now = times[row];
      progress.RowDone(bytes[row]);
    }
  }
  return terminal.bytes();
}

TEST(TableProgressTest, RedrawsAtMostTenTimesASecondAndErasesAtTheEnd) {
  struct Case {
    std::vector<double> times;
    std::vector<std::uint64_t> bytes;
    std::string drawn;
  };
  const std::string erase = "\r\x1b[K";
  const Case cases[] = {
      // No row, no line, nothing to erase.
      {{}, {}, ""},
      // The first row at once; the next ones only a tenth of a second on.
      {{0}, {10}, "\rrendix: 1 Zeile, 1 % gelesen\x1b[K" + erase},
      {{0, 0.05, 0.099, 0.1},
       {10, 20, 30, 40},
       "\rrendix: 1 Zeile, 1 % gelesen\x1b[K"
       "\rrendix: 4 Zeilen, 4 % gelesen, 40 Zeilen/s\x1b[K" +
           erase},
      {{0.5, 0.55, 2.0},
       {500, 600, 1000},
       "\rrendix: 1 Zeile, 50 % gelesen, 2 Zeilen/s\x1b[K"
       "\rrendix: 3 Zeilen, 100 % gelesen, 1 Zeilen/s\x1b[K" +
           erase},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Drawn(1000, c.times, c.bytes), c.drawn);
  }
  // A file that grew after it was opened stops at 100 %; so does an empty one.
  EXPECT_EQ(Drawn(0, {0}, {5}),
            "\rrendix: 1 Zeile, 100 % gelesen\x1b[K" + erase);
}

TEST(TableProgressTest, GroupsThousandsWithPoints) {
  EXPECT_EQ(GroupedDigits(0), "0");
  EXPECT_EQ(GroupedDigits(999), "999");
  EXPECT_EQ(GroupedDigits(1000), "1.000");
  EXPECT_EQ(GroupedDigits(1234567), "1.234.567");
  EXPECT_EQ(GroupedDigits(18446744073709551615U), "18.446.744.073.709.551.615");
}

TEST(TableProgressTest, TerminalThatRefusesLosesOnlyTheLine) {
  MemorySink terminal(consoleio::SinkKind::kTerminal, 0, EIO);
  double now = 0;
  TableProgress progress(terminal, 100, [&now] { return now; });
  progress.RowDone(50);
  now = 1;
  progress.RowDone(100);
  EXPECT_EQ(terminal.bytes(), "");
}

}  // namespace
}  // namespace rendix
