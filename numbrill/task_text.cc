#include "numbrill/task_text.h"

#include <cstdint>

#include "numbrill/text_fields.h"

namespace numbrill {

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
    const std::optional<std::int32_t> x =
        ReadDecimal<std::int32_t>(text.substr(0, at));
    const std::optional<std::int32_t> y =
        ReadDecimal<std::int32_t>(text.substr(at + operator_text.size()));
    if (!x || !y || !CanApply(op, *y)) return std::nullopt;
    return Task{op, *x, *y};
  }
  return std::nullopt;
}

}  // namespace numbrill
