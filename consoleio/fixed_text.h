// Text held in a fixed array: what the failure report is made of, since the
// report must still be written when memory has run out. Appending never
// allocates; bytes beyond the capacity are cut.
#ifndef CONSOLEIO_FIXED_TEXT_H_
#define CONSOLEIO_FIXED_TEXT_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace consoleio {

template <std::size_t kCapacity>
class FixedText {
 public:
  // Appends as much of `text` as there is room for.
  void Append(std::string_view text) {
    const std::size_t n = std::min(text.size(), kCapacity - size_);
    std::copy_n(text.data(), n, bytes_.data() + size_);
    size_ += n;
  }

  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, kCapacity> bytes_;
  std::size_t size_ = 0;
};

}  // namespace consoleio

#endif  // CONSOLEIO_FIXED_TEXT_H_
