/*
 * Joins the bracketed arguments with nothing between them; an empty list gives an empty string.
 */
#include "consoleio/testing/argument_trace.h"

namespace consoleio::testing {

std::string ArgumentTrace(std::span<const std::string_view> arguments) {
  std::string trace;
  for (std::string_view argument : arguments) {
    trace += '[';
    trace += argument;
    trace += ']';
  }
  return trace;
}

}  // namespace consoleio::testing
