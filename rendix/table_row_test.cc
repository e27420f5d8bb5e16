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

TEST(TableRowTest, RowsInEitherDialect) {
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
      // Tabs or blanks, with a point; a tab row is answered with a tab.
      {"1000\t5\t1500", "1000\t5\t1500\t8.4"},
      {"1000 \t 5\t1500.0", "1000 \t 5\t1500.0\t8.4"},
      {"1000 5 1500", "1000 5 1500 8.4"},
      {"  1 1   20", "  1 1   20 1900.0"},
      {"1000 1 1000.4", "1000 1 1000.4 0.0"},
      // A comma is a decimal mark in a blank-separated row, too.
      {"1500 1 1734,75", "1500 1 1734,75 15,6"},
      // The console's number syntax: exponents, hexadecimal terms.
      {"1e3;$A;2e3", "1e3;$A;2e3;7,2"},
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
      {"", "ungueltig: zu wenige Felder"},
      {"1000;5", "ungueltig: zu wenige Felder"},
      {"1000 5", "ungueltig: zu wenige Felder"},
      {"1000;5;1500;", "ungueltig: zu viele Felder"},
      {"1000 5 1500 7", "ungueltig: zu viele Felder"},
      {"abc;5;1500", "ungueltig: Summe"},
      {";5;1500", "ungueltig: Summe"},
      {"0;5;1500", "ungueltig: Summe"},
      {"-500;5;1500", "ungueltig: Summe"},
      {"1e400;5;1e401", "ungueltig: Summe"},
      {"1000;0;1500", "ungueltig: Laufzeit"},
      {"1000;2,5;1500", "ungueltig: Laufzeit"},
      {"1000;2147483648;1500", "ungueltig: Laufzeit"},
      {"1000;5;1000", "ungueltig: Endwert"},
      {"1000;5;900", "ungueltig: Endwert"},
      {"1000;5;1e400", "ungueltig: Endwert"},
      {"1000;5;1500 EUR", "ungueltig: Endwert"},
      // One mark per row: the first one decides.
      {"1000,5;5;1500.5", "ungueltig: Endwert"},
      {"1000.5 5 1500,5", "ungueltig: Endwert"},
      {"1.000,5;5;1500", "ungueltig: Summe"},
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
}

TEST(TableRowTest, HeaderIsARowWithoutNumbers) {
  EXPECT_TRUE(IsHeaderRow("Summe;Laufzeit;Endwert"));
  EXPECT_TRUE(IsHeaderRow("\"Summe\";\"Laufzeit\";\"Endwert\""));
  EXPECT_TRUE(IsHeaderRow("Summe\tLaufzeit\tEndwert"));
  EXPECT_TRUE(IsHeaderRow("Summe in EUR;Jahre;;Endwert"));
  EXPECT_FALSE(IsHeaderRow(""));
  EXPECT_FALSE(IsHeaderRow("   "));
  EXPECT_FALSE(IsHeaderRow("1000;5;1500"));
  EXPECT_FALSE(IsHeaderRow("Summe;5;Endwert"));
  EXPECT_FALSE(IsHeaderRow("abc;def;1,5"));
  EXPECT_EQ(SplitRow("Summe Laufzeit Endwert").separator, ' ');
}

}  // namespace
}  // namespace rendix
