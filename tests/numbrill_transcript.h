// numbrill's tasks read back from its output, for end-to-end tests whose
// draws come from a clock: a task is taken apart first (ReadTask) and then
// held to the rules every drawn task must keep (CheckTask).
#ifndef TESTS_NUMBRILL_TRANSCRIPT_H_
#define TESTS_NUMBRILL_TRANSCRIPT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// "left op right", op one of "+", "-", "*", "div".
struct Term {
  std::int64_t left;
  std::string op;
  std::int64_t right;
};

// The value of `term`. Requires a divisor other than 0 for div.
std::int64_t ValueOf(const Term& term);

// One task as the output shows it.
struct TaskTranscript {
  std::string header;  // "Aufgabe" or "Wiederholung"
  std::int64_t number = 0;
  std::string word;  // "Addition", ...
  Term task;
  bool right = false;
  std::optional<Term> solution_term;     // after a wrong answer
  std::optional<std::int64_t> solution;  // its result
  std::vector<Term> hints;
};

// The CR LF lines of `text`; a last line without CR LF counts too.
std::vector<std::string> Lines(const std::string& text);

// Reads the task whose header is lines[at], up to and including the empty
// line after it, and moves `at` behind it. Empty, with a test failure
// recorded, when the lines are no task.
std::optional<TaskTranscript> ReadTask(const std::vector<std::string>& lines,
                                       std::size_t& at);

// What a task must keep to: operands and result within the range, the
// right operand `right_operand` when one is fixed.
struct TaskCheck {
  std::int64_t low;
  std::int64_t high;
  std::int64_t answer;
  std::optional<std::int64_t> right_operand;
};

// Records a test failure for every rule `task` breaks: the word fits the
// operator, no divisor is 0, operands and result lie in the range, the
// verdict and the solution are those of the answer, and every hint names a
// task whose value is the answer.
void CheckTask(const TaskTranscript& task, const TaskCheck& check);

}  // namespace e2e

#endif  // TESTS_NUMBRILL_TRANSCRIPT_H_
