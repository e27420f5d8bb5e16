// What the output of numbrill or rendix must look like whatever the input:
// every line ends in CR LF, and a run that failed ends with the two-line
// failure report, whose first line alone ends in a lone LF:
//   "Exception <class> in Modul <file> bei <8 hex digits>." LF
//   "<message>." CR LF
#ifndef FUZZ_DIALOGUE_OUTPUT_H_
#define FUZZ_DIALOGUE_OUTPUT_H_

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A report a run may end with: the class and the message as written (in
// the encoding the run was asked for), without the final ".".
struct ExpectedReport {
  std::string_view class_name;
  std::string message;
};

// Checks the output of a run that gave `exit_code` (0, or 1 with one of
// the `reports`, which name `module`); aborts on any departure. Returns the
// dialogue's part, the output before the report.
std::string_view CheckDialogueOutput(
    std::string_view output, int exit_code, std::string_view module,
    const std::vector<ExpectedReport>& reports);

// How often `text` occurs in `output`.
int Occurrences(std::string_view output, std::string_view text);

}  // namespace fuzz

#endif  // FUZZ_DIALOGUE_OUTPUT_H_
