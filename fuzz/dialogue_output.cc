/*
 * Holds what a dialogue run wrote to the rules for its exit code and hands back the part before
 * any failure report. A normal run is checked whole; for a failed one CheckReport finds where the
 * report begins, and the bytes before it alone go through CheckLineEnds. A broken rule ends in
 * Fail, which aborts, so a return means the output passed.
 */
#include "fuzz/dialogue_output.h"

#include <algorithm>
#include <string>

#include "consoleio/testing/report_text.h"
#include "fuzz/fuzz_check.h"

namespace fuzz {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Every CR is followed by an LF and every LF preceded by a CR.
void CheckLineEnds(std::string_view dialogue) {
  for (std::size_t i = 0; i < dialogue.size(); ++i) {
    const bool cr_alone = dialogue[i] == '\r' &&
                          (i + 1 == dialogue.size() || dialogue[i + 1] != '\n');
    const bool lf_alone =
        dialogue[i] == '\n' && (i == 0 || dialogue[i - 1] != '\r');
    if (cr_alone || lf_alone) {
      Fail("a line of the dialogue does not end in CR LF",
           "at byte " + std::to_string(i));
    }
  }
}

// The report at the end of `output`; returns where it begins.
std::size_t CheckReport(std::string_view output, std::string_view module,
                        const std::vector<ExpectedReport>& reports) {
  const consoleio::testing::ReportParts parts =
      consoleio::testing::SplitReport(output);
  if (parts.found && parts.module == module) {
    for (const ExpectedReport& report : reports) {
      if (parts.error_class == report.class_name &&
          parts.message_line ==
              consoleio::testing::MessageLine(report.message)) {
        return parts.dialogue.size();
      }
    }
  }
  // Reached when no report is found or none of the expected ones matches. The min keeps the start
  // from wrapping below zero for outputs under 160 bytes.
  Fail("the run failed without a well-formed report",
       std::string(output.substr(output.size() -
                                 std::min<std::size_t>(output.size(), 160))));
}

}  // namespace

std::string_view CheckDialogueOutput(
    std::string_view output, int exit_code, std::string_view module,
    const std::vector<ExpectedReport>& reports) {
  Require(exit_code == 0 || exit_code == 1, "an exit code other than 0 and 1");
  if (exit_code == 0) {
    // Empty output fails here too.
    Require(output.ends_with(kCrLf), "a normal run ends within a line");
    CheckLineEnds(output);
    return output;
  }
  const std::string_view dialogue =
      output.substr(0, CheckReport(output, module, reports));
  // A failed dialogue may break off within a line, so no final CR LF is required.
  CheckLineEnds(dialogue);
  return dialogue;
}

int Occurrences(std::string_view output, std::string_view text) {
  int count = 0;
  // Matches do not overlap: "aa" occurs twice in "aaaa".
  for (std::size_t at = output.find(text); at != std::string_view::npos;
       at = output.find(text, at + text.size())) {
    ++count;
  }
  return count;
}

}  // namespace fuzz
