/*
 * Takes a dialogue apart into tasks and holds each task to the rules of arithmetic and range.
 * Lines splits the raw output, ReadTask consumes one task from a position it moves forward, and
 * CheckTask judges the result without looking at the text again. The position is shared between
 * ReadTask and ReadHints, so each leaves it on the first line it has not used. Both steps report
 * through gtest failures, and the arithmetic of both tasks and hints comes from ValueOf.
 */
#include "tests/numbrill_transcript.h"

#include <iterator>
#include <regex>

#include "gtest/gtest.h"
#include "numbrill/testing/dialogue_text.h"

namespace e2e {

namespace {

// Holds three groups, so a pattern that begins with it finds its own next group at 4, as the
// verdict in ReadTask's prompt does.
const std::string kTerm = "(-?[0-9]+) (\\+|-|\\*|div) (-?[0-9]+)";

Term TermAt(const std::smatch& match, std::size_t first) {
  return {std::stoll(match[first].str()), match[first + 1].str(),
          std::stoll(match[first + 2].str())};
}

// The word of each operator.
struct Kind {
  const char* op;
  const char* word;
};
constexpr Kind kKinds[] = {{"+", "Addition"},
                           {"-", "Subtraktion"},
                           {"*", "Multiplikation"},
                           {"div", "(Ganzzahl-) Division"}};

// Asked before each ValueOf in CheckTask, since an integer division by 0 is undefined and could
// end the whole test program.
bool DividesByZero(const Term& term) {
  return term.op == "div" && term.right == 0;
}

// The hints from lines[at] on, up to the empty line that ends the task.
bool ReadHints(const std::vector<std::string>& lines, std::size_t& at,
               std::vector<Term>& hints) {
  static const std::regex hint_task(kTerm);
  std::smatch match;
  // No hint at all is fine: the loop then leaves `at` alone. Output that breaks off makes at()
  // throw instead of reading past the end.
  while (lines.at(at) == numbrill::testing::kHintLine) {
    ++at;
    if (!std::regex_match(lines.at(at), match, hint_task)) {
      ADD_FAILURE() << "no hint task: " << lines[at];
      return false;
    }
    hints.push_back(TermAt(match, 1));
    ++at;
  }
  return true;
}

}  // namespace

std::int64_t ValueOf(const Term& term) {
  if (term.op == "+") return term.left + term.right;
  if (term.op == "-") return term.left - term.right;
  if (term.op == "*") return term.left * term.right;
  return term.left / term.right;  // truncates toward zero, as div does
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // "a\r\nb" gives "a", moves `at` to 3 and leaves "b" for the tail below; "a\r\n" gives "a"
  // alone.
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos;
       at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  if (at < text.size()) lines.push_back(text.substr(at));
  return lines;
}

std::optional<TaskTranscript> ReadTask(const std::vector<std::string>& lines,
                                       std::size_t& at) {
  static const std::regex header("(Aufgabe|Wiederholung) ([0-9]+): (.*)");
  static const std::regex prompt(kTerm + " = (Richtig!|Leider falsch!)");
  static const std::regex solution("Richtig waere: " + kTerm + " = (-?[0-9]+)");
  TaskTranscript task;
  std::smatch match;
  if (at >= lines.size() || !std::regex_match(lines[at], match, header)) {
    ADD_FAILURE() << "no header: " << (at < lines.size() ? lines[at] : "");
    return std::nullopt;
  }
  task.header = match[1].str();
  task.number = std::stoll(match[2].str());
  task.word = match[3].str();
  if (!std::regex_match(lines.at(++at), match, prompt)) {
    ADD_FAILURE() << "no prompt and verdict: " << lines[at];
    return std::nullopt;
  }
  task.task = TermAt(match, 1);
  task.right = match[4].str() == "Richtig!";
  ++at;
  // Only a wrong answer is followed by a solution and an empty line; `at` skips both, so that
  // hints start at the same place either way.
  if (!task.right) {
    if (!std::regex_match(lines.at(at), match, solution) ||
        !lines.at(at + 1).empty()) {
      ADD_FAILURE() << "no solution and empty line: " << lines[at];
      return std::nullopt;
    }
    task.solution_term = TermAt(match, 1);
    task.solution = std::stoll(match[4].str());
    at += 2;
  }
  if (!ReadHints(lines, at, task.hints)) return std::nullopt;
  if (!lines.at(at).empty()) {
    ADD_FAILURE() << "the task ends with no empty line: " << lines[at];
    return std::nullopt;
  }
  ++at;
  return task;
}

void CheckTask(const TaskTranscript& task, const TaskCheck& check) {
  const std::string shown = task.header + " " + std::to_string(task.number);
  for (const Kind& kind : kKinds) {
    if (task.task.op == kind.op) {
      EXPECT_EQ(task.word, kind.word) << shown;
    }
  }
  if (DividesByZero(task.task)) {
    ADD_FAILURE() << "a divisor of 0 in " << shown;
    return;
  }
  const std::int64_t result = ValueOf(task.task);
  for (std::int64_t value : {task.task.left, task.task.right, result}) {
    EXPECT_GE(value, check.low) << shown;
    EXPECT_LE(value, check.high) << shown;
  }
  if (check.right_operand) {
    EXPECT_EQ(task.task.right, *check.right_operand) << shown;
  }
  // Works both ways: praise for a wrong answer fails just as blame for a right one does.
  EXPECT_EQ(task.right, result == check.answer) << shown;
  // ReadTask fills solution_term whenever `right` is false, which the dereferences below rely on.
  if (!task.right) {
    EXPECT_EQ(task.solution, result) << shown;
    EXPECT_EQ(task.solution_term->left, task.task.left) << shown;
    EXPECT_EQ(task.solution_term->op, task.task.op) << shown;
    EXPECT_EQ(task.solution_term->right, task.task.right) << shown;
  }
  // Hints are held to the answer given, not to the result: after the answer 12 to 7 + 6, the hint
  // 3 * 4 passes.
  for (const Term& hint : task.hints) {
    if (DividesByZero(hint)) {
      ADD_FAILURE() << "a hint divides by 0 in " << shown;
    } else {
      EXPECT_EQ(ValueOf(hint), check.answer) << shown;
    }
  }
}

}  // namespace e2e
