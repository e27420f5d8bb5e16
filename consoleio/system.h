// What the console layer needs of the operating system besides the byte
// streams: where the program image was loaded, the program's file name, the
// character set a terminal expects, what the system's error numbers mean,
// and the signals that would kill a writer instead of failing its write.
//
// Each back end (POSIX, Windows, the web page) supplies all of it in its
// system_*.cc; POSIX and the web page share the meaning of errno values,
// system_errno.cc. A new back end starts from this list.
#ifndef CONSOLEIO_SYSTEM_H_
#define CONSOLEIO_SYSTEM_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "consoleio/byte_stream.h"

namespace consoleio {

// The report's position. The console's out-of-line operations (console.h)
// take their own return address, an address in the statement of the
// program that called them; this turns it into a number that is the same on
// every run, whatever the address-space randomisation: the offset from the
// load address of the image holding it, cut to 32 bits. 0 when the address
// belongs to no image. A back end whose code addresses are already offsets
// into the program's code returns them as they are.
std::uint32_t ImageOffset(const void* code_address);

// The last path component of `argv0`, the name the program was started
// under; the running image's own file name when `argv0` is null or empty.
std::string ProgramFileName(const char* argv0);

// The last path component of `argv0` as a view into it, taken without
// memory; empty when `argv0` is null. For the report of memory that ran out.
std::string_view ProgramFileNameInPlace(const char* argv0);

// Whether the locale names UTF-8 (LC_ALL, else LC_CTYPE, else LANG), so that
// a terminal expects UTF-8 rather than the layer's Windows-1252 bytes; asked
// for standard output and standard error alike.
bool TerminalTakesUtf8();

// Whether the layer's Windows-1252 texts go to `sink` in UTF-8: it is a
// terminal, and the terminal expects UTF-8.
inline bool TakesUtf8(const ByteSink& sink) {
  return sink.Kind() == SinkKind::kTerminal && TerminalTakesUtf8();
}

// The entries of the EInOutError message table that say what a system's
// error number means.
inline constexpr int kFileNotFoundMessage = 2;
inline constexpr int kInvalidFileNameMessage = 3;
inline constexpr int kTooManyOpenFilesMessage = 4;
inline constexpr int kAccessDeniedMessage = 5;

// The message table's entry for the system's error number `system_error`,
// or nothing when the table has no message for what it means (the report
// then says "E/A-Fehler" and the number). Where the system's numbers are
// the table's own (Windows), the number itself.
std::optional<int> MessageOfSystemError(int system_error);

// Makes writes that the system refuses fail with an error number instead
// of ending the process: to a pipe whose reader has gone away, or beyond
// the file-size limit.
void IgnoreWriteSignals();

}  // namespace consoleio

#endif  // CONSOLEIO_SYSTEM_H_
