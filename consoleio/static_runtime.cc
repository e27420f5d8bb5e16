// What the programs give the statically linked C++ runtime in place of its
// defaults; linked into the programs only where that runtime is linked into
// them (the release build), never into a build with the shared runtime.
//
// The runtime's default terminate handler names the type of an escaping
// exception through the runtime's demangler. That one reference links the
// demangler and its tables, some 220 pointers that the loader relocates on
// every start, a few thousand instructions of each run. The programs catch
// their errors at the entry point (program.h), so a call of std::terminate
// is a fault of the program; it ends the process with SIGABRT as before,
// only without the line on standard error that names the exception.
#include <cstdlib>
#include <exception>

// The handler that std::terminate calls until std::set_terminate installs
// another: the runtime's own definition of it (the only member of the
// runtime's archive that refers to the verbose handler) is then not linked.
namespace __cxxabiv1 {
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's own name.
std::terminate_handler __terminate_handler = std::abort;
}  // namespace __cxxabiv1
