#include "numbrill/task_text.h"

#include <charconv>
#include <cstdint>

namespace numbrill {

namespace {

// Decimal digits with an optional leading minus, the whole of `text`.
std::optional<std::int32_t> DecimalInteger(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string TaskText(const Task& task) {
  return std::to_string(task.x) + std::string(OperatorText(task.op)) +
         std::to_string(task.y);
}

std::optional<Task> ParseTaskText(std::string_view text) {
  for (Operator op : kAllOperators) {
    const std::string_view operator_text = OperatorText(op);
    // The first operand may carry a minus sign, never a blank, so the
    // operator is the first blank-led match.
    const std::size_t at = text.find(operator_text);
    if (at == std::string_view::npos) continue;
    const std::optional<std::int32_t> x = DecimalInteger(text.substr(0, at));
    const std::optional<std::int32_t> y =
        DecimalInteger(text.substr(at + operator_text.size()));
    if (!x || !y || !CanApply(op, *y)) return std::nullopt;
    return Task{op, *x, *y};
  }
  return std::nullopt;
}

}  // namespace numbrill
