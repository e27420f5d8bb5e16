/*
 * Serves reads from a string and collects writes in another, each stream reporting its error
 * number once its bytes or its room run out.
 */
#include "consoleio/testing/memory_streams.h"

#include <algorithm>
#include <cstring>

namespace consoleio::testing {

MemorySource::MemorySource(std::string bytes, std::size_t chunk, int error)
    : bytes_(std::move(bytes)), chunk_(chunk), error_(error) {}

Transfer MemorySource::Read(char* buffer, std::size_t capacity) {
  ++reads_;
  std::size_t n = std::min({capacity, chunk_, bytes_.size() - position_});
  if (n == 0) return Transfer{0, error_};
  std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return Transfer{n, 0};
}

MemorySink::MemorySink(SinkKind kind, std::size_t accept, int error)
    : kind_(kind), accept_(accept), error_(error) {}

Transfer MemorySink::Write(const char* data, std::size_t size) {
  // With accept_ at 5 and 3 bytes held, a write of 4 stores 2 and returns that 2 together with
  // error_.
  std::size_t room = accept_ - std::min(accept_, bytes_.size());
  std::size_t n = std::min(size, room);
  bytes_.append(data, n);
  if (n > 0) writes_.push_back(n);
  if (n < size) return Transfer{n, error_};
  return Transfer{n, 0};
}

}  // namespace consoleio::testing
