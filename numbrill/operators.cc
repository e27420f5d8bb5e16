#include "numbrill/operators.h"

#include <cstddef>

namespace numbrill {

namespace {

// How an operator is written.
struct OperatorCase {
  Operator op;
  std::string_view text;
};

// Indexed by Operator.
constexpr OperatorCase kOperators[] = {
    {Operator::kPlus, " + "},
    {Operator::kMinus, " - "},
    {Operator::kTimes, " * "},
    {Operator::kDiv, " div "},
};
static_assert(IndexedByOperator(kOperators));

}  // namespace

std::string_view OperatorText(Operator op) {
  return kOperators[IndexOf(op)].text;
}

}  // namespace numbrill
