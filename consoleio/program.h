// The life of a program around its dialogue: open the standard streams, run
// the dialogue, turn a ConsoleError into the failure report, hand the output
// to the system, and give the exit code (0 after a normal run, 1 after an
// error). This is the only place where errors are caught.
#ifndef CONSOLEIO_PROGRAM_H_
#define CONSOLEIO_PROGRAM_H_

#include <functional>
#include <string>

#include "consoleio/byte_stream.h"
#include "consoleio/console.h"

namespace consoleio {

using Dialogue = std::function<void(Console&)>;

// How the failure report names the program and encodes its message.
struct ReportSettings {
  std::string module_name;    // the file name, without its directory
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

}  // namespace consoleio

#endif  // CONSOLEIO_PROGRAM_H_
