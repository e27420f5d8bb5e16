// The life of a program around its dialogue: open the standard streams, run
// the dialogue, turn a ConsoleError into the failure report, hand the output
// to the system, and give the exit code (0 after a normal run, 1 after an
// error).
//
// The life of a run:
//   main -> RunMain(start)            a new-handler ends a run that finds no
//                                     memory before it has its console
//   start -> RunCommandLine           (consoleio/usage.h) reads the command
//     | help, version, usage error -> EndBeforeDialogue, exit code 0 or 2
//     | settings -> the program's run -> RunProgram(dialogue)
//   RunProgram -> RunDialogue         opens the console; catches ConsoleError
//                                     and std::bad_alloc, writes the report
// A ConsoleError is caught in RunDialogue alone; std::bad_alloc also in
// RunMain (memory that ran out before the console existed) and where the
// report's module name is taken (a report may go without it).
#ifndef CONSOLEIO_PROGRAM_H_
#define CONSOLEIO_PROGRAM_H_

#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>

#include "consoleio/byte_stream.h"
#include "consoleio/console.h"

namespace consoleio {

class Dialogue;

// A callable object that can stand for a dialogue (plain functions and
// Dialogue itself take their own constructors).
template <typename F>
concept DialogueObject = std::invocable<F&, Console&> &&
                         !std::is_function_v<std::remove_reference_t<F>> &&
                         !std::same_as<std::remove_cvref_t<F>, Dialogue>;

// The caller's dialogue, called with the console: a plain function, or a
// reference to a callable that outlives the call it is passed to. It owns
// and allocates nothing, so a run that starts with no memory to spare still
// reaches its report.
class Dialogue {
 public:
  // DialogueObject leaves Dialogue itself to the copy constructor.
  template <DialogueObject F>
  // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
  Dialogue(F&& callable)  // NOLINT(google-explicit-constructor)
      : object_(const_cast<void*>(
            static_cast<const void*>(std::addressof(callable)))),
        call_([](void* object, Console& console) {
          (*static_cast<std::remove_reference_t<F>*>(object))(console);
        }) {}

  Dialogue(void (*function)(Console&))  // NOLINT(google-explicit-constructor)
      : function_(function) {}

  void operator()(Console& console) const {
    if (function_ != nullptr) {
      function_(console);
    } else {
      call_(object_, console);
    }
  }

 private:
  void (*function_)(Console&) = nullptr;
  void* object_ = nullptr;
  void (*call_)(void*, Console&) = nullptr;
};

// How the failure report names the program and encodes its message.
struct ReportSettings {
  // The file name, without its directory; the text it views outlives the
  // run.
  std::string_view module_name;
  bool utf8_message = false;  // the message in UTF-8 instead of Windows-1252
  // The statement that started the run: the position of a failure that no
  // statement of the dialogue can be named for (memory that ran out).
  const void* entry_site = nullptr;
};

// Runs `dialogue` over the given streams and returns the exit code. Memory
// that runs out (no room for the console's buffers, or std::bad_alloc from
// the dialogue) ends the run with the EOutOfMemory report.
int RunDialogue(ByteSource& input, ByteSink& output,
                const ReportSettings& settings, const Dialogue& dialogue);

// Runs `dialogue` over the process's standard streams; `argv0` is the name
// the program was started under (may be null). Returns the exit code. Out of
// line, to take its caller's statement as the entry site (see console.h).
[[gnu::noinline]] int RunProgram(const char* argv0, const Dialogue& dialogue);

// Runs a program's entry routine `start` (it reads the command line, then
// runs its dialogue through RunProgram) and returns its exit code. Memory
// that runs out before the dialogue has its console ends the run with the
// EOutOfMemory report, positioned at RunMain's call (out of line for that):
// until then a new-handler ends the run, since a throw could find no room.
[[gnu::noinline]] int RunMain(int argc, char** argv,
                              int (*start)(int argc, char** argv));

}  // namespace consoleio

#endif  // CONSOLEIO_PROGRAM_H_
