/*
 * Checks the state the reader left behind on entry to Read, before more bytes are fetched, so a
 * departure shows at the next request.
 */
#include "fuzz/watched_source.h"

#include <sanitizer/allocator_interface.h>

#include <string>

#include "fuzz/fuzz_check.h"

namespace fuzz {

WatchedSource::WatchedSource(consoleio::testing::MemorySource& source,
                             std::string_view bytes)
    : source_(source), first_ctrl_z_(bytes.find('\x1A')) {}

consoleio::Transfer WatchedSource::Read(char* buffer, std::size_t capacity) {
  // With the 0x1A at index 3, a count of 3 means it is still to come and reading on is allowed; a
  // count of 4 means it was handed over.
  if (first_ctrl_z_ != std::string_view::npos &&
      source_.consumed() > first_ctrl_z_) {
    Fail("the reader asked for input after it was handed a 0x1A",
         "0x1A at " + std::to_string(first_ctrl_z_) + ", handed over " +
             std::to_string(source_.consumed()));
  }
  CheckHeap();
  return source_.Read(buffer, capacity);
}

void WatchedSource::LimitHeapGrowth(std::size_t allowance) {
  heap_limit_ = __sanitizer_get_current_allocated_bytes() + allowance;
}

void WatchedSource::CheckHeap() const {
  // Zero means that no limit has been set yet.
  if (heap_limit_ == 0) return;
  const std::size_t held = __sanitizer_get_current_allocated_bytes();
  if (held > heap_limit_) {
    Fail("the reader holds more than a block and a token",
         std::to_string(held) + " bytes on the heap, allowed " +
             std::to_string(heap_limit_));
  }
}

}  // namespace fuzz
