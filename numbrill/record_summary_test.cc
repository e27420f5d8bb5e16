/*
 * Checks the summary by comparing text exactly, on records built in memory, so no file is touched.
 * kRecord and kTable belong together and serve two tests: one reads the record as it stands, the
 * other with changed line ends, a second header and an empty line. The remaining tests build their
 * own input for an empty record, damaged rows, the ranking of wrong tasks and the line that
 * reports an unreadable row.
 */
#include "numbrill/record_summary.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "numbrill/answer_record.h"

namespace numbrill {
namespace {

// Three runs over two days; the second run's task 2 was answered wrong twice
// in a row of its own, the first run repeated its task 2.
const std::string kRecord =
    std::string(kRecordHeader) +
    "2026-12-20T10:00:00+01:00;5;Stufe 1;1;nein;2 + 3;5;5;ja;2,0\r\n"
    "2026-12-20T10:00:04+01:00;5;Stufe 1;2;nein;7 * 8;56;54;nein;4,1\r\n"
    "2026-12-20T10:00:09+01:00;5;Stufe 1;2;ja;7 * 8;56;56;ja;3,0\r\n"
    "2026-12-21T09:00:00+01:00;6;Stufe 2;1;nein;7 * 8;56;48;nein;5,5\r\n"
    "2026-12-21T09:00:07+01:00;6;Stufe 2;2;nein;9 div 3;3;2;nein;1,0\r\n"
    "2026-12-21T09:30:00-05:00;7;Stufe 3;1;nein;10 - -4;14;14;ja;0,4\r\n";

// Worked out by hand from kRecord, so a change to a row there must be carried over here.
// Multiplication took 41 + 30 + 55 = 126 tenths over 3 tasks, a mean of 4,2; all six took 160
// tenths, and 160 / 6 rounds to 2,7. "7 * 8" counts 2 because its repeat was answered right. The
// second day has two rows with number 1 and no repeat, hence two runs.
const std::string kTable =
    "Rechenart         Aufgaben   richtig   Sekunden im Mittel\r\n"
    "Addition                 1   100,0 %                  2,0\r\n"
    "Subtraktion              1   100,0 %                  0,4\r\n"
    "Multiplikation           3    33,3 %                  4,2\r\n"
    "Division                 1     0,0 %                  1,0\r\n"
    "Zusammen                 6    50,0 %                  2,7\r\n"
    "\r\n"
    "Am haeufigsten falsch beantwortet       falsch\r\n"
    "7 * 8                                        2\r\n"
    "9 div 3                                      1\r\n"
    "\r\n"
    "Tag                 Laeufe\r\n"
    "2026-12-20               1\r\n"
    "2026-12-21               2\r\n"
    "\r\n";

TEST(RecordSummary, SumsUpAKnownRecord) {
  const RecordSummary summary = SummarizeRecord(kRecord);
  EXPECT_EQ(summary.table, kTable);
  EXPECT_TRUE(summary.problems.empty());
}

// A second header (two runs that found the file empty at once), LF line
// ends as another program may save them, and empty lines change nothing.
TEST(RecordSummary, HeadersEmptyLinesAndLineEndsChangeNothing) {
  // Without its CRs the record has bare LF line ends.
  std::string lf_record;
  for (char c : kRecord) {
    if (c != '\r') lf_record += c;
  }
  EXPECT_EQ(SummarizeRecord(lf_record).table, kTable);
  // kRecordHeader includes its line end, so the search starts in the first data row, and the 2
  // skips the CR LF found there: the index is the start of the second data row.
  const std::size_t second_row = kRecord.find("\r\n", kRecordHeader.size()) + 2;
  // Header and first row, an empty line, the header again, then the remaining rows.
  const std::string doubled_header = kRecord.substr(0, second_row) + "\r\n" +
                                     std::string(kRecordHeader) +
                                     kRecord.substr(second_row);
  const RecordSummary summary = SummarizeRecord(doubled_header);
  EXPECT_EQ(summary.table, kTable);
  EXPECT_TRUE(summary.problems.empty());
}

// With no tasks the shares and means have no divisor and show a dash, while the operations keep
// their lines and the other two parts say "keine".
TEST(RecordSummary, AnEmptyRecordHasNothingToShow) {
  EXPECT_EQ(SummarizeRecord(kRecordHeader).table,
            "Rechenart         Aufgaben   richtig   Sekunden im Mittel\r\n"
            "Addition                 0         -                    -\r\n"
            "Subtraktion              0         -                    -\r\n"
            "Multiplikation           0         -                    -\r\n"
            "Division                 0         -                    -\r\n"
            "Zusammen                 0         -                    -\r\n"
            "\r\n"
            "Am haeufigsten falsch beantwortet       falsch\r\n"
            "keine\r\n"
            "\r\n"
            "Tag                 Laeufe\r\n"
            "keine\r\n"
            "\r\n");
}

TEST(RecordSummary, UnreadableRowsAreNamedAndTheRestSummed) {
  const std::string good =
      "2026-12-20T10:00:00+01:00;5;Stufe 1;1;nein;2 + 3;5;5;ja;2,0\r\n";
  // The first two rows have a wrong number of fields; the following ones spoil one field at a
  // time, from left to right, and expect that field's name from the header. 18446744073709551616
  // is 2^64, one more than 64 bits hold. The last row needs its explicit length of 3, as the NUL
  // at its start would otherwise end the string; it has no semicolon and so counts as one field.
  const struct {
    std::string row;
    std::string reason;
  } damaged[] = {
      {"2026-12-20T10:00:00+01:00;5;Stufe 1;1;nein;2 + 3;5;5;ja",
       "9 statt 10 Felder"},
      {"2026-12-20T10:00:00+01:00;5;Stufe 1;1;nein;2 + 3;5;5;ja;2,0;x",
       "11 statt 10 Felder"},
      {"2026-12-20 10:00:00+01:00;5;Stufe 1;1;nein;2 + 3;5;5;ja;2,0", "Zeit"},
      {"2026-12-20T10:00:00;5;Stufe 1;1;nein;2 + 3;5;5;ja;2,0", "Zeit"},
      {"2026-12-20T10:00:00+01:00;-5;Stufe 1;1;nein;2 + 3;5;5;ja;2,0",
       "Startwert"},
      {"2026-12-20T10:00:00+01:00;18446744073709551616;Stufe 1;1;nein;2 + 3;"
       "5;5;ja;2,0",
       "Startwert"},
      {"2026-12-20T10:00:00+01:00;5;;1;nein;2 + 3;5;5;ja;2,0",
       "Stufe oder Bereich"},
      {"2026-12-20T10:00:00+01:00;5;Stufe 1;0;nein;2 + 3;5;5;ja;2,0", "Nummer"},
      {"2026-12-20T10:00:00+01:00;5;Stufe 1;1;vielleicht;2 + 3;5;5;ja;2,0",
       "Wiederholung"},
      {"2026-12-20T10:00:00+01:00;5;Stufe 1;1;nein;2 : 3;5;5;ja;2,0",
       "Aufgabe"},
      {"2026-12-20T10:00:00+01:00;5;Stufe 1;1;nein;2 + 3;fuenf;5;ja;2,0",
       "Ergebnis"},
      {"2026-12-20T10:00:00+01:00;5;Stufe 1;1;nein;2 + 3;5;;ja;2,0", "Antwort"},
      {"2026-12-20T10:00:00+01:00;5;Stufe 1;1;nein;2 + 3;5;5;Ja;2,0",
       "Richtig"},
      {"2026-12-20T10:00:00+01:00;5;Stufe 1;1;nein;2 + 3;5;5;ja;2.0",
       "Sekunden"},
      {"2026-12-20T10:00:00+01:00;5;Stufe 1;1;nein;2 + 3;5;5;ja;2,05",
       "Sekunden"},
      {std::string("\0\xff\x1a", 3), "1 statt 10 Felder"},
  };
  std::string record = std::string(kRecordHeader) + good;
  std::vector<RecordProblem> expected;
  for (const auto& d : damaged) {
    // A good row after each damaged one shows that reading goes on behind it.
    record += d.row + "\r\n" + good;
    expected.push_back(
        {static_cast<std::int64_t>(2 * expected.size() + 3), d.reason});
  }
  const RecordSummary summary = SummarizeRecord(record);
  EXPECT_EQ(summary.problems, expected);
  // One good row per damaged row, and the one at the start.
  const std::string tasks = std::to_string(std::size(damaged) + 1);
  // "Addition" fills 8 of the first column's 16 characters, which leaves 8 + 10 = 18 for the
  // padding and the right-aligned count. The good rows are all alike, so the share and the mean do
  // not depend on how many there are.
  EXPECT_NE(
      summary.table.find("Addition" + std::string(18 - tasks.size(), ' ') +
                         tasks + "   100,0 %                  2,0\r\n"),
      std::string::npos)
      << summary.table;
}

// The ten tasks answered wrong most often, the most first; of equal counts
// the one first answered wrong comes first.
TEST(RecordSummary, TheTenWorst) {
  std::string record;
  // Adds the task "x + 1" as answered wrong `times` times. It is the "nein" before the seconds
  // that makes a row count as wrong. The record has no header, which the summary does not need.
  auto wrong = [&](int x, int times) {
    for (int i = 0; i < times; ++i) {
      record += "2026-12-20T10:00:00+01:00;5;Stufe 2;3;nein;" +
                std::to_string(x) + " + 1;" + std::to_string(x + 1) +
                ";0;nein;1,0\r\n";
    }
  };
  // The counts go by x % 4 + 1: 3, 7 and 11 get 4 wrong answers, 2, 6 and 10 get 3, 1, 5 and 9 get
  // 2, and 4, 8 and 12 get 1. That makes twelve tasks for ten places, so of the last three only "4
  // + 1", the earliest, is shown.
  for (int x = 1; x <= 12; ++x) wrong(x, x % 4 + 1);
  const std::string table = SummarizeRecord(record).table;
  const std::size_t begin = table.find("Am haeufigsten");
  // The first empty line after the heading ends this part. The 2 added below keeps the last row's
  // own CR LF and leaves out the empty line.
  const std::size_t end = table.find("\r\n\r\n", begin);
  EXPECT_EQ(table.substr(begin, end + 2 - begin),
            "Am haeufigsten falsch beantwortet       falsch\r\n"
            "3 + 1                                        4\r\n"
            "7 + 1                                        4\r\n"
            "11 + 1                                       4\r\n"
            "2 + 1                                        3\r\n"
            "6 + 1                                        3\r\n"
            "10 + 1                                       3\r\n"
            "1 + 1                                        2\r\n"
            "5 + 1                                        2\r\n"
            "9 + 1                                        2\r\n"
            "4 + 1                                        1\r\n");
}

// The space in the file name shows that the name is written without quotes.
TEST(RecordSummary, TheLineOfAnUnreadableRowNamesFileAndLine) {
  EXPECT_EQ(UnreadableRowLine("numbrill", "klasse 3b.csv", {7, "Antwort"}),
            "numbrill: klasse 3b.csv:7: Zeile nicht lesbar (Antwort)\r\n");
}

}  // namespace
}  // namespace numbrill
