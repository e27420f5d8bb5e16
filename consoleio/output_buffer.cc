/*
 * Sets up the buffer and copies in the pieces that fill or exceed its free room.
 */
#include "consoleio/output_buffer.h"

#include <algorithm>
#include <cstring>

namespace consoleio {

OutputBuffer::OutputBuffer(ByteSink& sink, std::size_t capacity)
    : sink_(sink),
      regular_file_(sink.IsRegularFile()),
      buffer_(AllocateBuffer(capacity)),
      capacity_(capacity) {}

void OutputBuffer::AppendInPieces(std::string_view bytes) {
  while (!bytes.empty()) {
    // Handing over before the copy lets an exactly full buffer wait for more bytes.
    if (size_ == capacity_) HandOver();
    std::size_t n = std::min(bytes.size(), capacity_ - size_);
    std::memcpy(buffer_.get() + size_, bytes.data(), n);
    size_ += n;
    bytes.remove_prefix(n);
  }
}

}  // namespace consoleio
