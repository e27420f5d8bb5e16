// Included before every source of the web build: what Emscripten's C++
// library (3.1.6 in Debian 12) lacks of C++20 and the code uses. Each piece
// stands only where the library does not provide it.
#ifndef WEB_LIBRARY_GAPS_H_
#define WEB_LIBRARY_GAPS_H_

#include <version>

#ifndef __cpp_lib_bit_cast
namespace std {

// The compiler has the operation; only the library's name for it is missing.
template <typename To, typename From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif

#endif  // WEB_LIBRARY_GAPS_H_
