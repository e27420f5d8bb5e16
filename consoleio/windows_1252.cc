/*
 * Turns Windows-1252 bytes into Unicode code points and those into UTF-8. CodePointOf maps one
 * byte, Utf8Char encodes the result in its own small array, and Utf8FromWindows1252 appends these
 * pieces for a whole text.
 */
#include "consoleio/windows_1252.h"

namespace consoleio {

namespace {

// The code points of 0x80 to 0x9F, where Windows-1252 departs from Latin-1;
// 0 marks the bytes it leaves undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char32_t CodePointOf(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  char16_t code_point = kHighControls[byte - 0x80];
  return code_point != 0 ? code_point : 0xFFFD;
}

Utf8Char::Utf8Char(unsigned char byte) {
  const char32_t code_point = CodePointOf(byte);
  if (code_point < 0x80) {
    bytes_[0] = static_cast<char>(code_point);
    size_ = 1;
  } else if (code_point < 0x800) {
    bytes_[0] = static_cast<char>(0xC0 | (code_point >> 6));
    bytes_[1] = static_cast<char>(0x80 | (code_point & 0x3F));
    size_ = 2;
  } else {
    // Byte 0x80 maps to U+20AC and becomes 0xE2 0x82 0xAC; no code point here exceeds 0xFFFF, so
    // three bytes are enough.
    bytes_[0] = static_cast<char>(0xE0 | (code_point >> 12));
    bytes_[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    bytes_[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    size_ = 3;
  }
}

std::string Utf8FromWindows1252(std::string_view text) {
  std::string converted;
  for (char byte : text) {
    // The temporary lives until the end of the statement, so its view is still valid while being
    // appended.
    converted += Utf8Char(static_cast<unsigned char>(byte)).view();
  }
  return converted;
}

}  // namespace consoleio
