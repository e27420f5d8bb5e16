// numbrill's random source played from fuzz bytes: each draw takes the next
// byte modulo the bound, so the fuzzer steers the tasks; once the bytes are
// used up a seeded generator takes over, so that a drawing loop whose
// scripted draws were all refused still ends.
#ifndef FUZZ_BYTE_DRAWS_H_
#define FUZZ_BYTE_DRAWS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numbrill/random_source.h"

namespace fuzz {

class ByteDraws : public numbrill::RandomSource {
 public:
  // `bytes` must outlive the source.
  explicit ByteDraws(std::string_view bytes);

  // Fails the fuzz run for n < 1, which no caller may ask for.
  std::int32_t RandomBelow(std::int32_t n) override;

 private:
  std::string_view bytes_;
  std::size_t next_ = 0;
  numbrill::SeededSource after_bytes_;
};

}  // namespace fuzz

#endif  // FUZZ_BYTE_DRAWS_H_
