#include "fuzz/training_transcript.h"

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"

namespace fuzz {

namespace {

using numbrill::Operator;

// How the model writes each kind: the header's word, the operator in the
// term, and what the term computes. Division truncates toward zero.
struct KindText {
  Operator op;
  std::string_view word;
  std::string_view sign;
};

constexpr KindText kKinds[] = {
    {Operator::kPlus, "Addition", " + "},
    {Operator::kMinus, "Subtraktion", " - "},
    {Operator::kTimes, "Multiplikation", " * "},
    {Operator::kDiv, "(Ganzzahl-) Division", " div "},
};

struct Bounds {
  std::int64_t low;
  std::int64_t high;
};
constexpr Bounds kLevelRanges[] = {{0, 10}, {0, 100}, {-100, 100}};

// A term as the dialogue wrote it.
struct Term {
  Operator op;
  std::int64_t x;
  std::int64_t y;

  bool operator==(const Term&) const = default;
};

std::int64_t ResultOf(const Term& term) {
  switch (term.op) {
    case Operator::kPlus:
      return term.x + term.y;
    case Operator::kMinus:
      return term.x - term.y;
    case Operator::kTimes:
      return term.x * term.y;
    case Operator::kDiv:
      break;
  }
  const std::int64_t magnitude =
      (term.x < 0 ? -term.x : term.x) / (term.y < 0 ? -term.y : term.y);
  return (term.x < 0) == (term.y < 0) ? magnitude : -magnitude;
}

// The lines of a dialogue; the last one may lack its line end.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}

  // The next line without its CR LF, and whether it had one; empty at the
  // end.
  std::optional<std::string_view> Next(bool* ended = nullptr) {
    if (rest_.empty()) return std::nullopt;
    const std::size_t end = rest_.find("\r\n");
    const std::string_view line = rest_.substr(0, end);
    if (ended != nullptr) *ended = end != std::string_view::npos;
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 2);
    return line;
  }

  std::string_view rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Takes a decimal integer, with an optional minus, off the front of `text`.
std::optional<std::int64_t> TakeInteger(std::string_view& text) {
  std::int64_t value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// Takes `prefix` off the front of `text`, if it is there.
bool Take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

const KindText* KindWord(std::string_view word) {
  for (const KindText& kind : kKinds) {
    if (kind.word == word) return &kind;
  }
  return nullptr;
}

bool Chosen(const numbrill::OperatorChoice& choice, Operator op) {
  for (std::int32_t i = 0; i < choice.count; ++i) {
    if (choice.operators[i] == op) return true;
  }
  return false;
}

// "x op y" of the kind `kind` at the front of `text`.
Term TakeTerm(std::string_view& text, const KindText& kind) {
  const std::optional<std::int64_t> x = TakeInteger(text);
  if (!x || !Take(text, kind.sign)) Fail("a term not of its kind", text);
  const std::optional<std::int64_t> y = TakeInteger(text);
  if (!y) Fail("a term without its right number", text);
  return {kind.op, *x, *y};
}

// "83.4": tenths of a second, the model's own rounding half up.
std::string Seconds(std::int64_t milliseconds, std::int64_t divisor) {
  const std::int64_t tenths =
      (2 * milliseconds + 100 * divisor) / (200 * divisor);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

class TranscriptCheck {
 public:
  explicit TranscriptCheck(const numbrill::TrainingSettings& settings)
      : settings_(settings) {
    for (int level = 1; level <= 3; ++level) {
      const Bounds range = kLevelRanges[level - 1];
      const bool holds_number =
          !settings.right_operand || (*settings.right_operand >= range.low &&
                                      *settings.right_operand <= range.high);
      if ((!settings.level || *settings.level == level) && holds_number) {
        levels_ |= 1U << (level - 1);
      }
    }
    Require(settings.range || settings.times_tables || levels_ != 0,
            "settings that no level can hold");
  }

  // Reads the tasks; returns the text from the line end of the last one's
  // verdict on.
  std::string_view ReadTasks(std::string_view dialogue) {
    Lines lines(dialogue);
    std::string_view after_tasks;
    while (std::optional<std::string_view> line = lines.Next()) {
      const bool repeat = line->starts_with("Wiederholung ");
      if (!repeat && !line->starts_with("Aufgabe ")) continue;
      if (!ReadTask(lines, line->substr(line->find(' ') + 1), repeat)) break;
      after_tasks = dialogue.substr(dialogue.size() - lines.rest().size() - 2);
    }
    return after_tasks;
  }

  // After the last task and its hints, an empty line and the closing lines
  // end the dialogue.
  void CheckClosing(std::string_view after_tasks,
                    std::int64_t elapsed_ms) const {
    Require(tasks_ == settings_.task_count, "not the asked number of tasks");
    std::string closing =
        "\r\n\r\nVon " + std::to_string(settings_.task_count) +
        (settings_.task_count == 1 ? " Aufgabe" : " Aufgaben") + " haben Sie " +
        std::to_string(right_) + " richtig beantwortet.\r\n";
    if (settings_.repeat_wrong) {
      closing +=
          "Benoetigte Wiederholungen: " + std::to_string(repeats_) + "\r\n";
    }
    if (settings_.show_time) {
      closing += "Zeit: " + Seconds(elapsed_ms, 1) + " Sekunden, " +
                 Seconds(elapsed_ms, settings_.task_count) +
                 " Sekunden je Aufgabe\r\n";
    }
    if (!after_tasks.ends_with(closing)) {
      Fail("the closing lines are not the run's",
           "expected: " + closing + "got: " + std::string(after_tasks));
    }
  }

 private:
  // One task from its header on, `header` being the text after its kind;
  // false when the dialogue ends within it.
  bool ReadTask(Lines& lines, std::string_view header, bool repeat) {
    const std::optional<std::int64_t> number = TakeInteger(header);
    if (!number || !Take(header, ": ")) Fail("a task header without a number");
    if (repeat) {
      Require(settings_.repeat_wrong, "a repeat that was not asked for");
      Require(tasks_ == settings_.task_count, "a repeat before the last task");
      Require(*number == ++repeats_, "repeats not numbered 1, 2, ...");
    } else {
      Require(repeats_ == 0, "a task after the repeats");
      Require(*number == ++tasks_, "tasks not numbered 1, 2, ...");
      Require(tasks_ <= settings_.task_count, "more tasks than asked for");
    }
    const KindText* kind = KindWord(header);
    if (kind == nullptr) Fail("a task header without a kind", header);
    Require(Chosen(settings_.operations, kind->op),
            "a kind that was not chosen");

    bool ended = false;
    std::optional<std::string_view> prompt = lines.Next(&ended);
    if (!prompt || !ended) return false;
    const Term term = TakeTerm(*prompt, *kind);
    CheckNumbers(term);
    // A patient run asks again after a token that is no number.
    while (*prompt == " = Bitte wiederholen Sie Ihre Eingabe: ") {
      Require(settings_.patient, "an answer asked again without -g");
      prompt = lines.Next(&ended);
      if (!prompt || !ended) return false;
      Require(TakeTerm(*prompt, *kind) == term, "another task asked again");
    }
    const bool right = *prompt == " = Richtig!";
    if (!right) {
      Require(*prompt == " = Leider falsch!", "a task without its verdict");
      std::optional<std::string_view> solution = lines.Next(&ended);
      if (!solution || !ended) return false;
      if (!Take(*solution, "Richtig waere: ")) Fail("no solution shown");
      Require(TakeTerm(*solution, *kind) == term, "a solution of another task");
      std::string_view result = *solution;
      Require(Take(result, " = ") && TakeInteger(result) == ResultOf(term) &&
                  result.empty(),
              "a wrong solution");
    }
    if (repeat) {
      CheckRepeat(term, right);
    } else if (right) {
      ++right_;
    } else if (settings_.repeat_wrong) {
      next_round_.push_back(term);
    }
    return true;
  }

  void CheckNumbers(const Term& term) {
    if (settings_.right_operand) {
      Require(term.y == *settings_.right_operand,
              "the right number is not -k's");
    }
    Require(term.op != Operator::kDiv || term.y != 0, "a division by 0");
    const std::int64_t result = ResultOf(term);
    if (settings_.times_tables) {
      // Both factors, or the quotient and the divisor, in 1 to 10.
      const std::int64_t left = term.op == Operator::kDiv ? result : term.x;
      Require(left >= 1 && left <= 10 && term.y >= 1 && term.y <= 10,
              "a task beyond the times tables");
      Require(term.op != Operator::kDiv || left * term.y == term.x,
              "a division of the times tables with a remainder");
      return;
    }
    if (settings_.range) {
      for (std::int64_t value : {term.x, term.y, result}) {
        Require(value >= settings_.range->low && value <= settings_.range->high,
                "a task outside the range of -b");
      }
      return;
    }
    for (int level = 1; level <= 3; ++level) {
      const Bounds range = kLevelRanges[level - 1];
      for (std::int64_t value : {term.x, term.y, result}) {
        if (value < range.low || value > range.high) {
          levels_ &= ~(1U << (level - 1));
        }
      }
    }
    Require(levels_ != 0, "a task outside the level's range");
  }

  // A repeat asks the next missed task of the round; the round's misses
  // make the next round.
  void CheckRepeat(const Term& term, bool right) {
    if (asked_in_round_ == round_.size()) {
      round_.swap(next_round_);
      next_round_.clear();
      asked_in_round_ = 0;
    }
    Require(asked_in_round_ < round_.size(), "a repeat of no missed task");
    Require(round_[asked_in_round_++] == term, "a repeat out of turn");
    if (!right) next_round_.push_back(term);
  }

  const numbrill::TrainingSettings& settings_;
  unsigned levels_ = 0;  // bit k - 1: level k can still hold the run
  std::int32_t tasks_ = 0;
  std::int64_t repeats_ = 0;
  std::int32_t right_ = 0;
  std::vector<Term> round_;
  std::size_t asked_in_round_ = 0;
  std::vector<Term> next_round_;
};

}  // namespace

void CheckTrainingTranscript(std::string_view dialogue,
                             const numbrill::TrainingSettings& settings,
                             bool complete, std::int64_t elapsed_ms) {
  TranscriptCheck check(settings);
  const std::string_view after_tasks = check.ReadTasks(dialogue);
  if (complete) check.CheckClosing(after_tasks, elapsed_ms);
}

}  // namespace fuzz
