// One row of a rate table: the sum, the term and the final value of an
// investment, and the field that is appended to it when it is written back.
//
// A row with a ';' is cut at every ';' (a German spreadsheet's export); any
// other row at runs of tabs and blanks. Blanks and tabs around a field are
// no part of it. Numbers follow the console's syntax, with a decimal point
// or a decimal comma: the first mark in the row's fields is the row's, and a
// field with the other one is no number. A row with no mark counts as
// comma-written when it is cut at ';', else as point-written. The appended
// field is the rate written with the row's own mark, or a German error text.
#ifndef RENDIX_TABLE_ROW_H_
#define RENDIX_TABLE_ROW_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace rendix {

// The longest row the table reads, without its line end. Longer rows are
// invalid and are not written back.
inline constexpr std::size_t kRowLimit = 1024;

// The field appended to a header row, and to a row beyond kRowLimit.
inline constexpr std::string_view kHeaderField = "Zins";
inline constexpr std::string_view kTooLongField = "ungueltig: Zeile zu lang";

// A row cut into its fields.
struct RowFields {
  char separator = ' ';   // ';', '\t' (a row with a tab) or ' '
  std::size_t count = 0;  // how many fields the row has
  std::array<std::string_view, 3> values;  // the first three, trimmed
};

// Cuts `row` (without its line end); the views point into `row`.
RowFields SplitRow(std::string_view row);

// True when `row` has fields and none of them reads as a number: a first
// row like that is a header.
bool IsHeaderRow(std::string_view row);

// The field appended to a data row: the rate, or a German error text
// ("ungueltig: " and what is wrong).
struct RowResult {
  std::string rate;        // in the row's style; empty when the row is invalid
  std::string_view error;  // a constant text; empty when the row is valid

  bool valid() const { return error.empty(); }
  std::string_view field() const { return valid() ? rate : error; }
};

// Checks the row's values as the dialogue would and searches the rate.
RowResult EvaluateRow(const RowFields& fields);

}  // namespace rendix

#endif  // RENDIX_TABLE_ROW_H_
