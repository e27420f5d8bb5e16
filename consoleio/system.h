// What the console layer needs of the operating system besides the byte
// streams: where the program image was loaded, the program's file name, the
// character set a terminal expects, and the signal that would kill a writer
// whose reader went away.
#ifndef CONSOLEIO_SYSTEM_H_
#define CONSOLEIO_SYSTEM_H_

#include <cstdint>
#include <string>

namespace consoleio {

// The offset of `code_address` from the load address of the image holding
// it, cut to 32 bits: the same on every run, whatever the address-space
// randomisation. 0 when the address belongs to no image.
std::uint32_t ImageOffset(const void* code_address);

// The last path component of `argv0`, the name the program was started
// under; the running image's own file name when `argv0` is null or empty.
std::string ProgramFileName(const char* argv0);

// Whether a terminal on standard output expects UTF-8 rather than the
// Windows-1252 bytes of the report's message.
bool TerminalTakesUtf8();

// Makes a write to a pipe whose reader has gone away fail with an error
// number instead of ending the process.
void IgnoreBrokenPipeSignal();

}  // namespace consoleio

#endif  // CONSOLEIO_SYSTEM_H_
