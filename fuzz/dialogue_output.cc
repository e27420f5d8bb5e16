#include "fuzz/dialogue_output.h"

#include <string>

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

bool IsUpperHex(std::string_view text) {
  return text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// The report at the end of `output`; returns where it begins.
std::size_t CheckReport(std::string_view output, std::string_view module,
                        std::initializer_list<ExpectedReport> reports) {
  for (const ExpectedReport& report : reports) {
    const std::string head = "Exception " + std::string(report.class_name) +
                             " in Modul " + std::string(module) + " bei ";
    const std::string tail =
        ".\n" + std::string(report.message) + "." + std::string(kCrLf);
    if (output.size() < head.size() + 8 + tail.size()) continue;
    const std::size_t start = output.size() - head.size() - 8 - tail.size();
    const std::string_view position = output.substr(start + head.size(), 8);
    if (output.substr(start, head.size()) == head && IsUpperHex(position) &&
        output.ends_with(tail)) {
      return start;
    }
  }
  Fail("the run failed without a well-formed report",
       std::string(output.substr(output.size() -
                                 std::min<std::size_t>(output.size(), 160))));
}

}  // namespace

std::string_view CheckDialogueOutput(
    std::string_view output, int exit_code, std::string_view module,
    std::initializer_list<ExpectedReport> reports) {
  Require(exit_code == 0 || exit_code == 1, "an exit code other than 0 and 1");
  if (exit_code == 0) {
    Require(output.ends_with(kCrLf), "a normal run ends within a line");
    CheckLineEnds(output);
    return output;
  }
  const std::string_view dialogue =
      output.substr(0, CheckReport(output, module, reports));
  CheckLineEnds(dialogue);
  return dialogue;
}

int Occurrences(std::string_view output, std::string_view text) {
  int count = 0;
  for (std::size_t at = output.find(text); at != std::string_view::npos;
       at = output.find(text, at + text.size())) {
    ++count;
  }
  return count;
}

}  // namespace fuzz
