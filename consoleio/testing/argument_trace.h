// A command line as a test's trace shows it: each argument in brackets, so
// that an empty argument and blanks inside one stay visible ("[-s][][a b]").
#ifndef CONSOLEIO_TESTING_ARGUMENT_TRACE_H_
#define CONSOLEIO_TESTING_ARGUMENT_TRACE_H_

#include <span>
#include <string>
#include <string_view>

namespace consoleio::testing {

// `arguments`, each in brackets, for SCOPED_TRACE over a table of cases.
std::string ArgumentTrace(std::span<const std::string_view> arguments);

}  // namespace consoleio::testing

#endif  // CONSOLEIO_TESTING_ARGUMENT_TRACE_H_
