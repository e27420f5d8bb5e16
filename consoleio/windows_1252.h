// The 8-bit code page of the programs' messages, and its conversions for
// consoles that expect Unicode.
#ifndef CONSOLEIO_WINDOWS_1252_H_
#define CONSOLEIO_WINDOWS_1252_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace consoleio {

// The Unicode code point of a Windows-1252 byte; U+FFFD for the five bytes
// that the code page leaves undefined.
char32_t CodePointOf(unsigned char byte);

// One Windows-1252 byte in UTF-8: one to three bytes, without the heap.
class Utf8Char {
 public:
  explicit Utf8Char(unsigned char byte);
  std::string_view view() const { return {bytes_, size_}; }

 private:
  char bytes_[3];
  std::size_t size_;
};

// `text` with each Windows-1252 byte in UTF-8. It allocates, so it serves
// the texts written before the console's buffers exist, not the report.
std::string Utf8FromWindows1252(std::string_view text);

}  // namespace consoleio

#endif  // CONSOLEIO_WINDOWS_1252_H_
