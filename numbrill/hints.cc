#include "numbrill/hints.h"

#include <span>
#include <string_view>

namespace numbrill {

namespace {

constexpr std::string_view kHintLine =
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: ";

// An operand of a hint task: the posed x or y plus `per_step` times the
// step of the table's loop.
struct Operand {
  bool is_x;
  std::int32_t per_step;
};

constexpr Operand kX{true, 0};
constexpr Operand kY{false, 0};
constexpr Operand kXLess{true, -1};
constexpr Operand kXMore{true, +1};
constexpr Operand kYLess{false, -1};
constexpr Operand kYMore{false, +1};

// A hint task, named when the answer equals its value. The condition is
// always "answer = left op right", so only the operands are listed; a
// division by 0 is skipped before it is formed.
struct HintTest {
  Operand left;
  Operator op;
  Operand right;
};

// Tests run for each step from 1 to `last_step`: ordered by step first and
// by test second.
struct HintTable {
  std::span<const HintTest> tests;
  std::int32_t last_step;
  bool only_after_wrong;
};

constexpr HintTest kMatchingTests[] = {
    {kX, Operator::kPlus, kY},  {kX, Operator::kMinus, kY},
    {kY, Operator::kMinus, kX}, {kX, Operator::kTimes, kY},
    {kX, Operator::kDiv, kY},   {kY, Operator::kDiv, kX},
};

constexpr HintTest kAdditionNearMisses[] = {
    {kXLess, Operator::kPlus, kY},
    {kXMore, Operator::kPlus, kY},
};

constexpr HintTest kSubtractionNearMisses[] = {
    {kXLess, Operator::kMinus, kY},
    {kXMore, Operator::kMinus, kY},
};

constexpr HintTest kMultiplicationNearMisses[] = {
    {kXLess, Operator::kTimes, kY},
    {kXMore, Operator::kTimes, kY},
    {kX, Operator::kTimes, kYLess},
    {kX, Operator::kTimes, kYMore},
};

constexpr HintTest kDivisionNearMisses[] = {
    {kXLess, Operator::kDiv, kY},
    {kXMore, Operator::kDiv, kY},
    {kX, Operator::kDiv, kYLess},
    {kX, Operator::kDiv, kYMore},
};

// The matching tasks shift nothing, so a single step covers them.
constexpr HintTable kMatchingTable{kMatchingTests, 1, true};

// The near-miss hints of each operator. Division alone keeps quiet after a
// right answer; the others look past the verdict, so that a right product
// with a factor of 0 still gets its hints (a right sum or difference fits
// none of them).
constexpr HintTable kAdditionTable{kAdditionNearMisses, 1, false};
constexpr HintTable kSubtractionTable{kSubtractionNearMisses, 1, false};
constexpr HintTable kMultiplicationTable{kMultiplicationNearMisses, 5, false};
constexpr HintTable kDivisionTable{kDivisionNearMisses, 5, true};

// The operand's value at `step`.
std::int32_t ValueOf(Operand operand, std::int32_t x, std::int32_t y,
                     std::int32_t step) {
  return (operand.is_x ? x : y) + operand.per_step * step;
}

// The hint line and the task line, each its own write statement.
void WriteHint(consoleio::Console& console, std::int32_t left, Operator op,
               std::int32_t right) {
  console.WriteText(kHintLine);
  console.WriteLineEnd();
  WriteTerm(console, left, op, right);
  console.WriteLineEnd();
}

// Writes a hint for every test of `kTable` that the answer fits. A routine
// of its own for each table, so that the compiler sees each test's operator
// and operands as constants: the tables try a few dozen tests per task.
template <const HintTable& kTable>
void ShowTable(consoleio::Console& console, std::int32_t answer, std::int32_t x,
               std::int32_t y, bool right) {
  if (kTable.only_after_wrong && right) return;
  for (std::int32_t step = 1; step <= kTable.last_step; ++step) {
    for (const HintTest& test : kTable.tests) {
      const std::int32_t left_value = ValueOf(test.left, x, y, step);
      const std::int32_t right_value = ValueOf(test.right, x, y, step);
      if (CanApply(test.op, right_value) &&
          Apply(test.op, left_value, right_value) == answer) {
        WriteHint(console, left_value, test.op, right_value);
      }
    }
  }
}

// The near-miss hints of the posed operator.
struct NearMisses {
  Operator op;
  void (*show)(consoleio::Console& console, std::int32_t answer, std::int32_t x,
               std::int32_t y, bool right);
};

// Indexed by Operator.
constexpr NearMisses kNearMisses[] = {
    {Operator::kPlus, ShowTable<kAdditionTable>},
    {Operator::kMinus, ShowTable<kSubtractionTable>},
    {Operator::kTimes, ShowTable<kMultiplicationTable>},
    {Operator::kDiv, ShowTable<kDivisionTable>},
};
static_assert(IndexedByOperator(kNearMisses));

}  // namespace

void WriteTerm(consoleio::Console& console, std::int32_t left, Operator op,
               std::int32_t right) {
  console.WriteInteger(left);
  console.WriteText(OperatorText(op));
  console.WriteInteger(right);
}

void ShowMatchingTasks(consoleio::Console& console, std::int32_t answer,
                       std::int32_t x, std::int32_t y, bool right) {
  ShowTable<kMatchingTable>(console, answer, x, y, right);
}

void ShowNearMissTasks(consoleio::Console& console, Operator posed,
                       std::int32_t answer, std::int32_t x, std::int32_t y,
                       bool right) {
  kNearMisses[IndexOf(posed)].show(console, answer, x, y, right);
}

}  // namespace numbrill
