// Byte streams in memory for tests: a source that yields given bytes (in
// chunks of a chosen size, then optionally a refusal), and a sink that
// collects what is written (and optionally refuses after some bytes).
#ifndef CONSOLEIO_TESTING_MEMORY_STREAMS_H_
#define CONSOLEIO_TESTING_MEMORY_STREAMS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "consoleio/byte_stream.h"

namespace consoleio::testing {

class MemorySource : public ByteSource {
 public:
  // Yields `bytes`, at most `chunk` per read, then the end of the stream, or
  // the refusal `error` when it is not 0.
  explicit MemorySource(std::string bytes, std::size_t chunk = 1 << 16,
                        int error = 0);

  Transfer Read(char* buffer, std::size_t capacity) override;

  // How many bytes the reader has taken so far.
  std::size_t consumed() const { return position_; }
  // How many times Read was called.
  int reads() const { return reads_; }

 private:
  std::string bytes_;
  std::size_t chunk_;
  int error_;
  std::size_t position_ = 0;
  int reads_ = 0;
};

class MemorySink : public ByteSink {
 public:
  // Takes every byte until `accept` bytes have arrived; from then on refuses
  // with `error`.
  explicit MemorySink(SinkKind kind = SinkKind::kStream,
                      std::size_t accept = static_cast<std::size_t>(-1),
                      int error = 0);

  Transfer Write(const char* data, std::size_t size) override;
  SinkKind Kind() const override { return kind_; }

  const std::string& bytes() const { return bytes_; }
  // The sizes of the writes that reached the sink, in order.
  const std::vector<std::size_t>& writes() const { return writes_; }

 private:
  SinkKind kind_;
  std::size_t accept_;
  int error_;
  std::string bytes_;
  std::vector<std::size_t> writes_;
};

}  // namespace consoleio::testing

#endif  // CONSOLEIO_TESTING_MEMORY_STREAMS_H_
