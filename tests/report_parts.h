// The failure report that ends a program's output, taken apart, so that the
// end-to-end tests check its pieces rather than each matching it anew:
//   "Exception <class> in Modul <module> bei <8 hex digits>." LF
//   "<message line>" CR LF
#ifndef TESTS_REPORT_PARTS_H_
#define TESTS_REPORT_PARTS_H_

#include <string>
#include <string_view>

namespace e2e {

struct ReportParts {
  bool found = false;        // the output ends in a well-formed report
  std::string dialogue;      // everything written before it
  std::string error_class;   // "EInOutError", "EOverflow"
  std::string module;        // the program's file name
  std::string position;      // eight upper-case hexadecimal digits
  std::string message_line;  // the second line, with its "." and no CR LF
};

// The report at the end of `output`; `found` is false, and every piece
// empty, when the output does not end in one.
ReportParts SplitReport(std::string_view output);

}  // namespace e2e

#endif  // TESTS_REPORT_PARTS_H_
