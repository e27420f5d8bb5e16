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

namespace {

// A handler of the program's own, so that the pointer below is fixed up
// like any other of the program's pointers; one to std::abort itself would
// make the loader look the C library's symbol up on every start.
[[noreturn]] void Abort() { std::abort(); }

}  // namespace

// The handler that std::terminate calls until std::set_terminate installs
// another: the runtime's own definition of it (the only member of the
// runtime's archive that refers to the verbose handler) is then not linked.
namespace __cxxabiv1 {
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's own name.
std::terminate_handler __terminate_handler = Abort;
}  // namespace __cxxabiv1
