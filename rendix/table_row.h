// One row of a rate table: the sum, the term and the final value of an
// investment, and the field that is appended to it when it is written back.
//
// Quotes: every '"' opens or closes a quote, so a field "...", with "" for a
// quote inside, may hold any separator; such a field is read as what it
// holds. Only the bytes outside quotes decide how a row is cut, by the first
// of these rules that fits:
//   1. a ';' (a German spreadsheet's export): cut at every ';';
//   2. a tab: cut at runs of tabs and blanks, answered with a tab;
//   3. a blank: cut at runs of blanks and tabs, answered with a blank;
//   4. a ',' (an English CSV, or a spreadsheet's default export): cut at
//      every ',';
//   5. none of them: one field, answered with a blank.
// Blanks and tabs around a field are no part of it. Empty fields at the end
// of a row do not count: the appended field then follows them. A row left
// without fields is empty and is written back as it was read.
//
// Numbers follow the console's syntax, with a decimal point or a decimal
// comma. A field with a comma whose integer part has points between groups
// of three digits ("1.000,50") has the comma as its mark and the points as
// thousands separators. The first mark in the row's fields is the row's, and
// a field with the other one is no number; only in a ',' row, where a comma
// stands inside quotes, each field keeps its own mark and the row's is the
// comma if any field has it. A row with no mark counts as comma-written when
// it is cut at ';', else as point-written. The appended field is the rate
// written with the row's own mark (in a ',' row, a rate with a comma is
// quoted), or a German error text.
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
  char separator = ' ';   // ';', '\t', ' ' or ','
  std::size_t count = 0;  // how many fields count, trailing empty ones not
  // The first three, trimmed and without their quotes.
  std::array<std::string_view, 3> values;
};

// Cuts `row` (without its line end); the views point into `row`.
RowFields SplitRow(std::string_view row);

// True when `row` has fields and none of them reads as a number: the first
// row with fields, if it is like that, is a header.
bool IsHeaderRow(std::string_view row);

// The field appended to a data row: the rate, or a German error text
// ("ungueltig: " and what is wrong).
struct RowResult {
  std::string rate;        // in the row's style; empty when the row is invalid
  std::string_view error;  // a constant text; empty when the row is valid

  bool valid() const { return error.empty(); }
  std::string_view field() const { return valid() ? rate : error; }
};

// Checks the row's fields: their count, then each value in its order, as the
// dialogue would; then searches the rate.
RowResult EvaluateRow(const RowFields& fields);

}  // namespace rendix

#endif  // RENDIX_TABLE_ROW_H_
