// Byte streams: the console layer's only contact with the operating system.
//
// A ByteSource yields the bytes of standard input, a ByteSink takes the bytes
// of standard output (or of standard error, for the usage errors that come
// before any dialogue). The layer above never sees a descriptor, so tests feed
// bytes from memory and inject the system's refusals (see consoleio/testing).
#ifndef CONSOLEIO_BYTE_STREAM_H_
#define CONSOLEIO_BYTE_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace consoleio {

// The outcome of one read or write: how many bytes moved, and the system's
// error number when it refused (0 when it did not).
struct Transfer {
  std::size_t bytes = 0;
  int error = 0;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Reads at most `capacity` (> 0) bytes into `buffer`. No bytes and no error
  // is the end of the stream, also when the writer of a pipe has gone away.
  virtual Transfer Read(char* buffer, std::size_t capacity) = 0;
  // How many bytes a regular file held from the read position on when it
  // was opened (for a share of it read); nothing for any other stream.
  virtual std::optional<std::uint64_t> FileBytes() const {
    return std::nullopt;
  }
};

// What an output stream is connected to; decides when buffered bytes go out.
enum class SinkKind {
  kTerminal,     // a console a person reads
  kStream,       // a pipe, a socket or a device other than a terminal
  kRegularFile,  // the only kind whose bytes may wait for a full buffer
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;

  // Hands `size` bytes to the system. On a refusal, `bytes` tells how many
  // went out before it and `error` the system's error number.
  virtual Transfer Write(const char* data, std::size_t size) = 0;

  // What the sink is connected to; fixed for the life of the sink.
  virtual SinkKind Kind() const = 0;

  // Whether Kind() is kRegularFile, which is all that decides when buffered
  // bytes go out; a sink may know it without the rest of Kind's question.
  virtual bool IsRegularFile() const {
    return Kind() == SinkKind::kRegularFile;
  }
};

// The process's standard input, output and error. An output is classified
// once: whether it is a regular file when it is opened, whether it is a
// terminal when that is first asked (only a report or a progress display
// asks it). Null when there is no memory for the stream: they are taken
// without throwing, as nothing could report the throw.
std::unique_ptr<ByteSource> OpenStandardInput();
std::unique_ptr<ByteSink> OpenStandardOutput();
std::unique_ptr<ByteSink> OpenStandardError();

// The process's standard output in static storage, never destroyed: the sink
// of the one report that is written when there is no memory even for
// OpenStandardOutput's stream. The same sink on every call.
ByteSink& StandardOutputInReserve();

}  // namespace consoleio

#endif  // CONSOLEIO_BYTE_STREAM_H_
