// A task as the dialogue writes it in its prompt, without " = ": "7 * 8",
// "4 - -3", "-3 div 13". The worksheet and the record of answers show it
// so, and the summary of the record reads it back.
#ifndef NUMBRILL_TASK_TEXT_H_
#define NUMBRILL_TASK_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

#include "numbrill/tasks.h"

namespace numbrill {

// "x op y" with the operator texts of operators.h.
std::string TaskText(const Task& task);

// The task that `text` shows, as TaskText writes it; empty for any other
// text, and for a divisor of 0.
std::optional<Task> ParseTaskText(std::string_view text);

}  // namespace numbrill

#endif  // NUMBRILL_TASK_TEXT_H_
