#include "rendix/table_row.h"

#include <string>

#include "gtest/gtest.h"

namespace rendix {
namespace {

// A row as the table writes it back: the row, its separator and the
// appended field.
std::string Answer(const std::string& row) {
  RowFields fields = SplitRow(row);
  return row + fields.separator + std::string(EvaluateRow(fields).field());
}

// Each form a row may take, written back as the table writes it.
TEST(TableRowTest, RowsInEachForm) {
  struct Case {
    const char* row;
    const char* expected;
  };
  const Case cases[] = {
      // A German spreadsheet's export: ';' and a decimal comma.
      {"1000;5;1500", "1000;5;1500;8,4"},
      {"1000,00;5;1500,00", "1000,00;5;1500,00;8,4"},
      {"1500;1;1734,75", "1500;1;1734,75;15,6"},
      {" 1000 ; 5 ;\t1500 ", " 1000 ; 5 ;\t1500 ;8,4"},
      // ';' with a decimal point.
      {"1500;1;1734.75", "1500;1;1734.75;15.6"},
      // Thousands separators before a decimal comma.
      {"1.000,50;10;2.001,00", "1.000,50;10;2.001,00;7,2"},
      {"12.345.678,9;1;13.580.246,79", "12.345.678,9;1;13.580.246,79;10,0"},
      {"1000,50;10;2.001,00", "1000,50;10;2.001,00;7,2"},
      {"+1.000,;1;1.050,", "+1.000,;1;1.050,;5,0"},
      // Empty fields at the end do not count; the rate follows them.
      {"1000;5;1500;", "1000;5;1500;;8,4"},
      {"1000;5;1500;; ;", "1000;5;1500;; ;;8,4"},
      {"1000;5;1500;\"\"", "1000;5;1500;\"\";8,4"},
      // Quoted fields, written back as read.
      {"\"1000,50\";5;1500", "\"1000,50\";5;1500;8,4"},
      {"\"1000\";\"5\";\"1500\"", "\"1000\";\"5\";\"1500\";8,4"},
      {"\"1.000,50\";10;\"2.001,00\"", "\"1.000,50\";10;\"2.001,00\";7,2"},
      {" \"1000\" ;5;1500", " \"1000\" ;5;1500;8,4"},
      // Tabs or blanks, with a point; a tab row is answered with a tab.
      {"1000\t5\t1500", "1000\t5\t1500\t8.4"},
      {"1000 \t 5\t1500.0", "1000 \t 5\t1500.0\t8.4"},
      {"1000 5 1500", "1000 5 1500 8.4"},
      {"  1 1   20", "  1 1   20 1900.0"},
      {"1000 1 1000.4", "1000 1 1000.4 0.0"},
      {"\"1000\" 5 1500", "\"1000\" 5 1500 8.4"},
      {"1.000,50\t10\t2.001,00", "1.000,50\t10\t2.001,00\t7,2"},
      // A comma is a decimal mark in a blank-separated row, too.
      {"1500 1 1734,75", "1500 1 1734,75 15,6"},
      // Commas and nothing else between the fields: an English CSV, or a
      // spreadsheet's default export with a quoted decimal comma.
      {"1000.50,5,1500", "1000.50,5,1500,8.4"},
      {"1000,5,1500", "1000,5,1500,8.4"},
      {"\"1000,5\",10,2001", "\"1000,5\",10,2001,\"7,2\""},
      {"\"1.000,50\",10,\"2.001,00\"", "\"1.000,50\",10,\"2.001,00\",\"7,2\""},
      {"\"1000.5\",10,2001", "\"1000.5\",10,2001,7.2"},
      // There each field keeps its own mark; a comma in any gives the rate
      // the comma.
      {"1000.5,10,\"2001,5\"", "1000.5,10,\"2001,5\",\"7,2\""},
      {"\"1000,5\",10,2001.5", "\"1000,5\",10,2001.5,\"7,2\""},
      {"\"1.000,50\",10,2001.5", "\"1.000,50\",10,2001.5,\"7,2\""},
      {"\"1000,5\",10,\"2001.5\"", "\"1000,5\",10,\"2001.5\",\"7,2\""},
      {"1000,5,1500,", "1000,5,1500,,8.4"},
      // The console's number syntax: exponents, hexadecimal terms.
      {"1e3;$A;2e3", "1e3;$A;2e3;7,2"},
      {"1e3,0x0A,2e3", "1e3,0x0A,2e3,7.2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Answer(c.row), c.expected) << c.row;
  }
}

TEST(TableRowTest, InvalidRowsNameWhatIsWrong) {
  struct Case {
    const char* row;
    const char* field;
  };
  const Case cases[] = {
      {"1000;5", "ungueltig: zu wenige Felder"},
      {"1000 5", "ungueltig: zu wenige Felder"},
      {"\"1000;5;1500\"", "ungueltig: zu wenige Felder"},
      {"1000,5", "ungueltig: zu wenige Felder"},
      {"1000;5;1500;7", "ungueltig: zu viele Felder"},
      {"1000;5;1500;;7", "ungueltig: zu viele Felder"},
      {"1000 5 1500 7", "ungueltig: zu viele Felder"},
      {"1000,5,1500,7", "ungueltig: zu viele Felder"},
      {"abc;5;1500", "ungueltig: Summe"},
      {";5;1500", "ungueltig: Summe"},
      {"0;5;1500", "ungueltig: Summe"},
      {"-500;5;1500", "ungueltig: Summe"},
      {"-1.000,5;5;1500", "ungueltig: Summe"},
      {"1e400;5;1e401", "ungueltig: Summe"},
      {"1000;0;1500", "ungueltig: Laufzeit"},
      {"1000;2,5;1500", "ungueltig: Laufzeit"},
      {"1000;1.000,0;1500", "ungueltig: Laufzeit"},
      {"1000;2147483648;1500", "ungueltig: Laufzeit"},
      {"1000;5;1000", "ungueltig: Endwert"},
      {"1000;5;900", "ungueltig: Endwert"},
      {"1000;5;1e400", "ungueltig: Endwert"},
      {"1000;5;1500 EUR", "ungueltig: Endwert"},
      // The values are checked in their order, the mark with each one.
      {".;5;1500,5", "ungueltig: Summe"},
      {"1000;0;1500,5,5", "ungueltig: Laufzeit"},
      {"x;X5;y", "ungueltig: Summe"},
      // One mark per row: the first one decides.
      {"1000,5;5;1500.5", "ungueltig: Endwert"},
      {"1000.5 5 1500,5", "ungueltig: Endwert"},
      {"1.5;5;1.000,50", "ungueltig: Endwert"},
      {"1.000;5;1.500,50", "ungueltig: Endwert"},
      // Points that are no thousands separators.
      {"1.00,5;5;1500", "ungueltig: Summe"},
      {"1.0000,5;5;2000", "ungueltig: Summe"},
      {"1000.000,5;5;2000", "ungueltig: Summe"},
      {"1.000.000;5;2000000", "ungueltig: Summe"},
      // Quotes that do not enclose a field, and a quote in a number.
      {"\"1000\"x;5;1500", "ungueltig: Summe"},
      {"\"10\"\"00\";5;1500", "ungueltig: Summe"},
      // A quote left open holds the rest of the row.
      {"1000\";5;1500", "ungueltig: zu wenige Felder"},
      {"\" 1000\";5;1500", "ungueltig: Summe"},
      // Commas with blanks between the fields are a blank row.
      {"1000.5, 10, 2001", "ungueltig: Summe"},
      // Beyond the search's 64-bit bound.
      {"1;1;1e17", "ungueltig: Endwert zu gross"},
  };
  for (const Case& c : cases) {
    RowResult result = EvaluateRow(SplitRow(c.row));
    EXPECT_FALSE(result.valid()) << c.row;
    EXPECT_EQ(result.field(), c.field) << c.row;
  }
}

TEST(TableRowTest, InvalidRowsAreWrittenBackWithTheError) {
  EXPECT_EQ(Answer("1000;0;1500"), "1000;0;1500;ungueltig: Laufzeit");
  EXPECT_EQ(Answer("1000\t0\t1500"), "1000\t0\t1500\tungueltig: Laufzeit");
  EXPECT_EQ(Answer("1000,0,1500"), "1000,0,1500,ungueltig: Laufzeit");
}

// Which rule cuts a row, judged by the bytes outside quotes only, and how
// many fields count.
TEST(TableRowTest, SeparatorAndFieldCount) {
  struct Case {
    const char* row;
    char separator;
    std::size_t count;
  };
  const Case cases[] = {
      {"a;b c\td,e", ';', 2},
      {"a\tb c,d", '\t', 3},
      {"a b,c", ' ', 2},
      {"a,b", ',', 2},
      {"abc", ' ', 1},
      {"\"a;b\",c", ',', 2},
      {"\"a b\",\"c\td\"", ',', 2},
      {"\"a,b\" c", ' ', 2},
      {"\"a\"\"b;c\"", ' ', 1},
      {"\"a;b", ' ', 1},
      {"1000;5;1500;;", ';', 3},
      {"1000,5,1500,", ',', 3},
      {";;", ';', 0},
      {",,", ',', 0},
      {"\"\";\"\"", ';', 0},
      {"", ' ', 0},
      {" \t ", '\t', 0},
      {";a", ';', 2},
  };
  for (const Case& c : cases) {
    const RowFields fields = SplitRow(c.row);
    EXPECT_EQ(fields.separator, c.separator) << c.row;
    EXPECT_EQ(fields.count, c.count) << c.row;
  }
  // The values are the fields without blanks around them and their quotes.
  const RowFields fields = SplitRow(" \"1000,5\" ;\"\"\"x\";y\"\"");
  EXPECT_EQ(fields.values[0], "1000,5");
  EXPECT_EQ(fields.values[1], "\"\"x");
  EXPECT_EQ(fields.values[2], "y\"\"");
}

TEST(TableRowTest, HeaderIsARowWithoutNumbers) {
  struct Case {
    const char* row;
    bool header;
  };
  const Case cases[] = {
      {"Summe;Laufzeit;Endwert", true},
      {"\"Summe\";\"Laufzeit\";\"Endwert\"", true},
      {"Summe\tLaufzeit\tEndwert", true},
      {"Summe Laufzeit Endwert", true},
      {"Summe,Laufzeit,Endwert", true},
      {"\"Summe in EUR\",Jahre,Endwert", true},
      {"Summe in EUR;Jahre;;Endwert", true},
      {"Summe;Laufzeit;Endwert;", true},
      {"", false},
      {"   ", false},
      {";;", false},
      {"1000;5;1500", false},
      {"Summe;5;Endwert", false},
      {"abc;def;1,5", false},
      {"Summe;\"5\";Endwert", false},
      {"Summe;1.000,50;Endwert", false},
      // A hexadecimal number is a number, too.
      {"x;X5;y", false},
      {"Summe;0x10;Endwert", false},
      {"Summe;$ff;Endwert", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsHeaderRow(c.row), c.header) << c.row;
  }
}

}  // namespace
}  // namespace rendix
