// The four operators of numbrill's tasks: the text every prompt, solution
// and hint writes for them, and the value they give. Integer division
// truncates toward zero (-7 div 2 is -3).
#ifndef NUMBRILL_OPERATORS_H_
#define NUMBRILL_OPERATORS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

namespace numbrill {

enum class Operator { kPlus, kMinus, kTimes, kDiv };

// Every operator in the order of the enum. Tables indexed by Operator keep
// this order, and so do the kinds a task is drawn from: the draw 0 is
// addition, 3 division.
inline constexpr Operator kAllOperators[] = {Operator::kPlus, Operator::kMinus,
                                             Operator::kTimes, Operator::kDiv};
inline constexpr std::size_t kOperatorCount = std::size(kAllOperators);

// The kinds a task is drawn from: the first `count` entries, in the order of
// Operator, each at most once. All four by default, so that the draw i picks
// kAllOperators[i].
struct OperatorChoice {
  std::array<Operator, kOperatorCount> operators = std::to_array(kAllOperators);
  std::int32_t count = static_cast<std::int32_t>(kOperatorCount);

  // The chosen kinds: the first `count` entries.
  std::span<const Operator> Chosen() const {
    return {operators.data(), static_cast<std::size_t>(count)};
  }
};

// The index of `op` in kAllOperators and in every table indexed by Operator.
constexpr std::size_t IndexOf(Operator op) {
  return static_cast<std::size_t>(op);
}

// For a static_assert on a table indexed by Operator whose entries name
// their operator in `op`: one entry per operator, each at its own index, so
// a reordered enum or table cannot mis-wire the program.
template <typename Entry, std::size_t kSize>
constexpr bool IndexedByOperator(const Entry (&table)[kSize]) {
  if (kSize != kOperatorCount) return false;
  for (std::size_t i = 0; i < kSize; ++i) {
    if (IndexOf(table[i].op) != i || kAllOperators[i] != table[i].op) {
      return false;
    }
  }
  return true;
}

// The operator with one blank on either side: " + ", " - ", " * ", " div ".
std::string_view OperatorText(Operator op);

// Whether `left op right` has a value: false only for a divisor of 0.
constexpr bool CanApply(Operator op, std::int32_t right) {
  return op != Operator::kDiv || right != 0;
}

// The value of `left op right`, exact in 64 bits for any 32-bit operands
// (a hint may multiply two operands of a million). Requires
// CanApply(op, right). Inline, because the hint tables try it for every
// test of every step. C++'s / truncates toward zero, as div must.
constexpr std::int64_t Apply(Operator op, std::int32_t left,
                             std::int32_t right) {
  const std::int64_t l = left;
  const std::int64_t r = right;
  switch (op) {
    case Operator::kPlus:
      return l + r;
    case Operator::kMinus:
      return l - r;
    case Operator::kTimes:
      return l * r;
    case Operator::kDiv:
      return l / r;
  }
  return 0;  // not reached: the switch names every operator
}

}  // namespace numbrill

#endif  // NUMBRILL_OPERATORS_H_
