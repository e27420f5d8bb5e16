// Standard output as the console writes it: a buffer in front of a ByteSink.
//
// A full buffer is handed to the system at once. Flush ends a write
// statement: at a terminal, a pipe or a socket the bytes go out then, so a
// reader sees every prompt before the program waits; only a regular file
// keeps them until the buffer is full or the program ends. Bytes that the
// system refuses are lost, and the refusal waits in error() for the caller.
#ifndef CONSOLEIO_OUTPUT_BUFFER_H_
#define CONSOLEIO_OUTPUT_BUFFER_H_

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "consoleio/byte_stream.h"
#include "consoleio/raw_buffer.h"

namespace consoleio {

class OutputBuffer {
 public:
  // `sink` must outlive the buffer; `capacity` must be above 0.
  explicit OutputBuffer(ByteSink& sink,
                        std::size_t capacity = std::size_t{64} * 1024);

  // Appends `bytes`, handing the buffer over whenever it fills. Inline,
  // because a dialogue appends a few hundred short pieces that fit whole:
  // one copy each. An empty piece may have no data, which memcpy must not
  // be given.
  void Append(std::string_view bytes) {
    if (bytes.empty()) return;
    if (bytes.size() < capacity_ - size_) {
      std::memcpy(buffer_.get() + size_, bytes.data(), bytes.size());
      size_ += bytes.size();
      return;
    }
    AppendInPieces(bytes);
  }
  // Where `size` bytes can be written in place behind the buffered ones, or
  // null when less room is left. Commit(n) then adds the first n of them;
  // nothing else may come between. For a piece formatted in place, such as
  // a number's digits, which is thus copied only once.
  char* Reserve(std::size_t size) {
    return capacity_ - size_ >= size ? buffer_.get() + size_ : nullptr;
  }
  void Commit(std::size_t size) { size_ += size; }

  // Ends a write statement (see above). Inline, as are HandOver and
  // TakeError: every statement of a dialogue at a terminal or a pipe ends
  // with all three.
  void Flush() {
    if (!regular_file_) HandOver();
  }
  // Hands everything buffered to the system, whatever the sink's kind.
  void HandOver() {
    if (size_ == 0) return;
    const Transfer transfer = sink_.Write(buffer_.get(), size_);
    if (transfer.error != 0 && error_ == 0) error_ = transfer.error;
    size_ = 0;  // what was refused is lost
  }

  // The system's error number of the first refusal since the last
  // TakeError, or 0; clears it.
  int TakeError() {
    const int error = error_;
    error_ = 0;
    return error;
  }

  // False when there was no memory for the buffer; such a buffer must not
  // be written.
  bool has_memory() const { return buffer_ != nullptr; }
  // What the sink is connected to.
  SinkKind kind() const { return sink_.Kind(); }

 private:
  // Appends a piece that fills the buffer, handing it over each time it is
  // full.
  void AppendInPieces(std::string_view bytes);

  ByteSink& sink_;
  bool regular_file_;
  RawBuffer buffer_;
  std::size_t capacity_;
  std::size_t size_ = 0;
  int error_ = 0;
};

}  // namespace consoleio

#endif  // CONSOLEIO_OUTPUT_BUFFER_H_
