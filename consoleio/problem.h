// A problem in the programs' own words: why a command line cannot be run, or
// why a run given by a good command line cannot be done. It is written as one
// line, "<program>: <text>[: <subject>]" (consoleio/usage.h).
//
// Two shapes carry an answer that may be a problem: OrProblem<T> where there
// is a value, std::optional<Problem> where there is none. A problem that is
// not yet text (which value failed, and why) takes the first shape with its
// own type: OrProblem<T, WhyNot>.
#ifndef CONSOLEIO_PROBLEM_H_
#define CONSOLEIO_PROBLEM_H_

#include <optional>
#include <string>
#include <variant>

namespace consoleio {

// `text` is the program's own, Windows-1252; `subject` is what the user
// typed, kept byte for byte, and shown after the text and ": " when there
// is one.
struct Problem {
  std::string text;
  std::optional<std::string> subject;

  bool operator==(const Problem&) const = default;
};

// A value, or the problem that stands in its place.
template <typename T, typename P = Problem>
using OrProblem = std::variant<T, P>;

}  // namespace consoleio

#endif  // CONSOLEIO_PROBLEM_H_
