// A fuzz input taken apart into fields, front to back. A field past the end
// reads as zero bytes, so every input, however short, is a complete case.
#ifndef FUZZ_FUZZ_INPUT_H_
#define FUZZ_FUZZ_INPUT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class FuzzInput {
 public:
  // `data` must outlive the reader.
  FuzzInput(const std::uint8_t* data, std::size_t size);

  // The next byte, or 0 past the end.
  std::uint8_t Byte();
  // The next `count` bytes, fewer at the end.
  std::string_view Bytes(std::size_t count);
  // The next four bytes as a little-endian two's-complement integer.
  std::int32_t Int32();
  // The next eight bytes as the bit pattern of a double.
  double Double();
  // Everything not yet taken.
  std::string_view Rest();

 private:
  std::string_view bytes_;
};

// `bytes` as a command line: the arguments between NUL bytes, an empty one
// after a last NUL; no argument at all for no bytes. The views point into
// `bytes`.
std::vector<std::string_view> SplitArguments(std::string_view bytes);

}  // namespace fuzz

#endif  // FUZZ_FUZZ_INPUT_H_
