#include "numbrill/operators.h"

#include <cstddef>

namespace numbrill {

namespace {

// How an operator is written and what it computes.
struct OperatorCase {
  Operator op;
  std::string_view text;
  std::int64_t (*apply)(std::int64_t left, std::int64_t right);
};

// Indexed by Operator. C++'s / truncates toward zero, as div must.
constexpr OperatorCase kOperators[] = {
    {Operator::kPlus, " + ",
     [](std::int64_t l, std::int64_t r) { return l + r; }},
    {Operator::kMinus, " - ",
     [](std::int64_t l, std::int64_t r) { return l - r; }},
    {Operator::kTimes, " * ",
     [](std::int64_t l, std::int64_t r) { return l * r; }},
    {Operator::kDiv, " div ",
     [](std::int64_t l, std::int64_t r) { return l / r; }},
};
static_assert(IndexedByOperator(kOperators));

// The table entry of `op`.
const OperatorCase& CaseOf(Operator op) { return kOperators[IndexOf(op)]; }

}  // namespace

std::string_view OperatorText(Operator op) { return CaseOf(op).text; }

bool CanApply(Operator op, std::int32_t right) {
  return op != Operator::kDiv || right != 0;
}

std::int64_t Apply(Operator op, std::int32_t left, std::int32_t right) {
  return CaseOf(op).apply(left, right);
}

}  // namespace numbrill
