// The 8-bit code page of the programs' messages, and its conversions for
// consoles that expect Unicode.
#ifndef CONSOLEIO_WINDOWS_1252_H_
#define CONSOLEIO_WINDOWS_1252_H_

#include <string>
#include <string_view>

namespace consoleio {

// The Unicode code point of a Windows-1252 byte; U+FFFD for the five bytes
// that the code page leaves undefined.
char32_t CodePointOf(unsigned char byte);

// Windows-1252 text in UTF-8.
std::string Utf8FromWindows1252(std::string_view text);

}  // namespace consoleio

#endif  // CONSOLEIO_WINDOWS_1252_H_
