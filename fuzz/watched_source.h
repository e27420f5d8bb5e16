// A byte source that passes on the bytes of a MemorySource and watches the
// reader while it asks for them: it must not ask again once it has been
// handed a 0x1A (the end of input), and whenever it asks, the heap may hold
// no more than a token beyond what it held when the watch began.
//
// Checking at every read means checking in the middle of long lines and
// long tokens, where a reader that stored what it skips would show it.
#ifndef FUZZ_WATCHED_SOURCE_H_
#define FUZZ_WATCHED_SOURCE_H_

#include <cstddef>
#include <string_view>

#include "consoleio/byte_stream.h"
#include "consoleio/testing/memory_streams.h"

namespace fuzz {

class WatchedSource : public consoleio::ByteSource {
 public:
  // `bytes` are the bytes that `source` yields; both must outlive this.
  WatchedSource(consoleio::testing::MemorySource& source,
                std::string_view bytes);

  consoleio::Transfer Read(char* buffer, std::size_t capacity) override;

  // From now on the heap may grow by at most `allowance` bytes.
  void LimitHeapGrowth(std::size_t allowance);
  // Aborts when the heap holds more than allowed; also called after reads.
  void CheckHeap() const;

 private:
  consoleio::testing::MemorySource& source_;
  std::size_t first_ctrl_z_;  // npos when there is none
  std::size_t heap_limit_ = 0;
};

}  // namespace fuzz

#endif  // FUZZ_WATCHED_SOURCE_H_
