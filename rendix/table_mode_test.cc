#include "rendix/table_mode.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "consoleio/program.h"
#include "consoleio/testing/memory_streams.h"
#include "gtest/gtest.h"
#include "rendix/rate_text.h"
#include "rendix/table_row.h"
#include "rendix/testing/plain_scan.h"

namespace rendix {
namespace {

using consoleio::testing::MemorySink;
using consoleio::testing::MemorySource;

struct Outcome {
  std::string output;
  int exit_code;
};

// The table mode as the program runs it, with `rows` as standard input.
Outcome RunTable(consoleio::ByteSource& rows, MemorySink& sink) {
  const int exit_code = rendix::RunTable(rows, sink, {"rendix", false});
  return {sink.bytes(), exit_code};
}

Outcome RunTable(const std::string& input) {
  MemorySource rows(input);
  MemorySink sink;
  return RunTable(rows, sink);
}

TEST(TableModeTest, MixedRowsWithAHeader) {
  const std::string input =
      "Summe;Laufzeit;Endwert\r\n"
      "1000;5;1500\r\n"
      "1000;0;1500\r\n"
      "1000,5;10;2001\n"
      "abc\r"
      "250\t4\t500\n"
      "Summe;Laufzeit;Endwert";
  const std::string expected =
      "Summe;Laufzeit;Endwert;Zins\r\n"
      "1000;5;1500;8,4\r\n"
      "1000;0;1500;ungueltig: Laufzeit\r\n"
      "1000,5;10;2001;7,2\r\n"
      "abc ungueltig: zu wenige Felder\r\n"
      "250\t4\t500\t18.9\r\n"
      "Summe;Laufzeit;Endwert;ungueltig: Summe\r\n";
  Outcome outcome = RunTable(input);
  EXPECT_EQ(outcome.output, expected);
  EXPECT_EQ(outcome.exit_code, 1);
}

TEST(TableModeTest, AllValidAndEmptyInput) {
  Outcome outcome = RunTable("Summe Laufzeit Endwert\n1000 1 1050\n");
  EXPECT_EQ(outcome.output,
            "Summe Laufzeit Endwert Zins\r\n1000 1 1050 5.0\r\n");
  EXPECT_EQ(outcome.exit_code, 0);
  outcome = RunTable("");
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.exit_code, 0);
  // A line end, then the end: one row. A 0x1A ends the input.
  outcome = RunTable(
      "1000;1;1050\r\n\x1A"
      "1000;1;1050\r\n");
  EXPECT_EQ(outcome.output, "1000;1;1050;5,0\r\n");
  // LF CR is two line ends, so an empty row between, written back as it is.
  outcome = RunTable("1000;1;1050\n\r1000;1;1050");
  EXPECT_EQ(outcome.output, "1000;1;1050;5,0\r\n\r\n1000;1;1050;5,0\r\n");
  EXPECT_EQ(outcome.exit_code, 0);
}

// Whole tables as spreadsheets and editors write them: the byte-order mark,
// rows without fields, and where the header may stand.
TEST(TableModeTest, TablesAsSpreadsheetsWriteThem) {
  struct Case {
    std::string input;
    std::string output;
    bool all_valid;
  };
  const std::string bom = "\xEF\xBB\xBF";
  const Case cases[] = {
      // The mark goes back before the first row, which is still a header.
      {bom + "Summe;Laufzeit;Endwert\r\n1.000,50;10;2.001,00\r\n",
       bom + "Summe;Laufzeit;Endwert;Zins\r\n1.000,50;10;2.001,00;7,2\r\n",
       true},
      {bom + "1000;5;1500\n", bom + "1000;5;1500;8,4\r\n", true},
      {bom, bom + "\r\n", true},
      // Only at the start of the input is it a mark.
      {"1000;5;1500\n" + bom + "1000;5;1500\n",
       "1000;5;1500;8,4\r\n" + bom + "1000;5;1500;ungueltig: Summe\r\n", false},
      // Rows without fields are written back as read, and are no error:
      // a trailing empty line, blanks, an empty row of a spreadsheet.
      {"1000;5;1500\r\n\r\n", "1000;5;1500;8,4\r\n\r\n", true},
      {"1000;5;1500\n \t\n;;\n\"\";\"\"\n1000;5;1500\n",
       "1000;5;1500;8,4\r\n \t\r\n;;\r\n\"\";\"\"\r\n1000;5;1500;8,4\r\n",
       true},
      // The header is the first row with fields.
      {"\n;;\nSumme;Laufzeit;Endwert\n1000;5;1500\n",
       "\r\n;;\r\nSumme;Laufzeit;Endwert;Zins\r\n1000;5;1500;8,4\r\n", true},
      {"1000;5;1500\nSumme;Laufzeit;Endwert\n",
       "1000;5;1500;8,4\r\nSumme;Laufzeit;Endwert;ungueltig: Summe\r\n", false},
      // A header with an empty column at its end, as its rows have.
      {"Summe;Laufzeit;Endwert;\n1000;5;1500;\n",
       "Summe;Laufzeit;Endwert;;Zins\r\n1000;5;1500;;8,4\r\n", true},
      // An English CSV and a spreadsheet's default export.
      {"Summe,Laufzeit,Endwert\n\"1000,5\",10,2001\n1000.5,10,2001\n",
       "Summe,Laufzeit,Endwert,Zins\r\n\"1000,5\",10,2001,\"7,2\"\r\n"
       "1000.5,10,2001,7.2\r\n",
       true},
      // A row whose only number is hexadecimal is no header.
      {"Summe;0x10;Endwert\n", "Summe;0x10;Endwert;ungueltig: Summe\r\n",
       false},
  };
  for (const Case& c : cases) {
    Outcome outcome = RunTable(c.input);
    EXPECT_EQ(outcome.output, c.output) << c.input;
    EXPECT_EQ(outcome.exit_code, c.all_valid ? 0 : 1) << c.input;
  }
}

TEST(TableModeTest, RowBeyondTheLimit) {
  const std::string longest = "1000;5;1500" + std::string(kRowLimit - 11, ' ');
  const std::string too_long = longest + " ";
  Outcome outcome = RunTable(longest + "\n" + too_long + "\n1000;5;1500\n");
  EXPECT_EQ(outcome.output, longest + ";8,4\r\n" + std::string(kTooLongField) +
                                "\r\n1000;5;1500;8,4\r\n");
  EXPECT_EQ(outcome.exit_code, 1);
  // A long first row is no header, and takes the header's place.
  outcome = RunTable(std::string(kRowLimit + 1, 'x') + "\nSumme;Jahre;Wert\n");
  EXPECT_EQ(outcome.output, std::string(kTooLongField) +
                                "\r\nSumme;Jahre;Wert;ungueltig: Summe\r\n");
  // A byte-order mark is no part of the row's length.
  const std::string bom = "\xEF\xBB\xBF";
  outcome = RunTable(bom + longest + "\n" + bom + too_long);
  EXPECT_EQ(outcome.output,
            bom + longest + ";8,4\r\n" + std::string(kTooLongField) + "\r\n");
  outcome = RunTable(bom + too_long);
  EXPECT_EQ(outcome.output, bom + std::string(kTooLongField) + "\r\n");
}

TEST(TableModeTest, EachRowIsHandedOverAsSoonAsItIsWritten) {
  const std::string input = "1000;5;1500\n1000;5;1500\n1000;5;1500\n";
  const std::string row = "1000;5;1500;8,4\r\n";
  for (consoleio::SinkKind kind :
       {consoleio::SinkKind::kStream, consoleio::SinkKind::kTerminal}) {
    // The rows arrive one byte at a time: nothing is read ahead of a row.
    MemorySource rows(input, 1);
    MemorySink sink(kind);
    RunTable(rows, sink);
    EXPECT_EQ(sink.writes(), std::vector<std::size_t>(3, row.size()));
  }
  MemorySource rows(input);
  MemorySink file(consoleio::SinkKind::kRegularFile);
  RunTable(rows, file);
  EXPECT_EQ(file.writes(), std::vector<std::size_t>{3 * row.size()});
}

// One byte per read, noting how much output had reached `sink` before each.
class WatchingSource : public consoleio::ByteSource {
 public:
  WatchingSource(std::string bytes, const MemorySink& sink)
      : bytes_(std::move(bytes)), sink_(sink) {}

  consoleio::Transfer Read(char* buffer, std::size_t /*capacity*/) override {
    if (position_ == bytes_.size()) return {};
    output_before_.push_back(sink_.bytes().size());
    buffer[0] = bytes_[position_++];
    return {1, 0};
  }

  // For the byte at each position, the output written before it was read.
  const std::vector<std::size_t>& output_before() const {
    return output_before_;
  }

 private:
  std::string bytes_;
  const MemorySink& sink_;
  std::size_t position_ = 0;
  std::vector<std::size_t> output_before_;
};

// A program that writes a row and waits for its answer sees it before it
// sends anything more, whichever line end it uses.
TEST(TableModeTest, EachRowIsAnsweredBeforeTheNextByteIsRead) {
  const std::string answer = "1000;5;1500;8,4\r\n";
  for (std::string_view line_end : {"\r", "\n", "\r\n"}) {
    const std::string row = "1000;5;1500" + std::string(line_end);
    MemorySink sink;
    WatchingSource rows(row + row, sink);
    RunTable(rows, sink);
    EXPECT_EQ(sink.bytes(), answer + answer);
    EXPECT_EQ(rows.output_before()[row.size()], answer.size()) << row;
  }
}

TEST(TableModeTest, RefusalsEndTheRunWithTheReport) {
  // A refused read after the first row: that row is out, then the report.
  MemorySource rows("1000;5;1500\n1000;5;", 16, 77);
  MemorySink sink;
  Outcome outcome = RunTable(rows, sink);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_TRUE(outcome.output.starts_with(
      "1000;5;1500;8,4\r\nException EInOutError in Modul rendix bei "))
      << outcome.output;
  EXPECT_TRUE(outcome.output.ends_with("\nE/A-Fehler 77.\r\n"));
  // A reader that went away.
  MemorySource more_rows("1000;5;1500\n1000;5;1500\n1000;5;1500\n");
  MemorySink gone(consoleio::SinkKind::kStream, 17, EPIPE);
  outcome = RunTable(more_rows, gone);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(gone.bytes(), "1000;5;1500;8,4\r\n");
}

// The table's rates are the plain scan's, in either dialect.
TEST(TableModeTest, RatesAreThePlainScans) {
  std::mt19937_64 draws(20261221);
  std::uniform_real_distribution<double> sums(1, 1e6);
  std::uniform_real_distribution<double> ratios(1, 4);
  std::uniform_int_distribution<std::int32_t> terms(1, 40);
  std::string input;
  std::string expected;
  for (int row = 0; row < 300; ++row) {
    // Values with two decimals, as a spreadsheet would hold money.
    const double sum = std::round(sums(draws) * 100) / 100;
    const std::int32_t years = terms(draws);
    const double final_value = std::round(sum * ratios(draws) * 100) / 100;
    if (final_value <= sum) continue;
    char point_row[96];
    std::snprintf(point_row, sizeof point_row, "%.2f\t%d\t%.2f", sum, years,
                  final_value);
    std::string comma_row = point_row;
    std::replace(comma_row.begin(), comma_row.end(), '.', ',');
    std::replace(comma_row.begin(), comma_row.end(), '\t', ';');
    const double percent =
        testing::PlainSearchRate<Extended>(sum, years, final_value).percent;
    input += std::string(point_row) + "\n" + comma_row + "\n";
    expected += std::string(point_row) + "\t" + RateText(percent) + "\r\n" +
                comma_row + ";" + RateText(percent, ',') + "\r\n";
  }
  Outcome outcome = RunTable(input);
  EXPECT_EQ(outcome.output, expected);
  EXPECT_EQ(outcome.exit_code, 0);
}

}  // namespace
}  // namespace rendix
