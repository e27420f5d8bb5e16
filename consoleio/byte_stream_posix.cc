// The standard streams on POSIX: descriptors 0, 1 and 2, read and written
// with the system's calls, interrupted calls retried.
#include <errno.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <optional>

#include "consoleio/byte_stream.h"
#include "consoleio/raw_buffer.h"

namespace consoleio {

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;
constexpr int kError = 2;

// Waits until a non-blocking descriptor is ready for `events`; false when
// the wait itself fails.
bool Await(int descriptor, short events) {
  pollfd watched{descriptor, events, 0};
  return poll(&watched, 1, -1) >= 0 || errno == EINTR;
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// A descriptor that another program left non-blocking is waited for, as a
// blocking one would be.
class DescriptorSource : public ByteSource, public RawAllocated {
 public:
  DescriptorSource() {
    struct stat status;
    if (fstat(kInput, &status) == 0 && S_ISREG(status.st_mode)) {
      const off_t start = lseek(kInput, 0, SEEK_CUR);
      const off_t size = status.st_size;
      file_bytes_ = static_cast<std::uint64_t>(
          start >= 0 && start <= size ? size - start : size);
    }
  }

  std::optional<std::uint64_t> FileBytes() const override {
    return file_bytes_;
  }

  Transfer Read(char* buffer, std::size_t capacity) override {
    for (;;) {
      ssize_t n = read(kInput, buffer, capacity);
      if (n >= 0) return Transfer{static_cast<std::size_t>(n), 0};
      if (errno == EINTR) continue;
      if (!WouldBlock(errno) || !Await(kInput, POLLIN)) {
        return Transfer{0, errno};
      }
    }
  }

 private:
  std::optional<std::uint64_t> file_bytes_;
};

bool IsRegularFileDescriptor(int descriptor) {
  struct stat status;
  return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// Whether the output is a terminal is asked when it is first needed: a run
// that writes no report asks it never.
class DescriptorSink : public ByteSink, public RawAllocated {
 public:
  explicit DescriptorSink(int output)
      : output_(output), regular_file_(IsRegularFileDescriptor(output)) {}

  // Nearly every hand-over is taken whole by its first call; only a short
  // write, an interruption or a full non-blocking descriptor goes on to the
  // loop, which keeps its registers out of the common path.
  Transfer Write(const char* data, std::size_t size) override {
    if (size == 0) return Transfer{0, 0};
    const ssize_t n = write(output_, data, size);
    if (n >= 0 && static_cast<std::size_t>(n) == size) return Transfer{size, 0};
    return WriteRest(data, size, n);
  }

  SinkKind Kind() const override {
    if (regular_file_) return SinkKind::kRegularFile;
    if (!terminal_) terminal_ = isatty(output_) != 0;
    return *terminal_ ? SinkKind::kTerminal : SinkKind::kStream;
  }

  bool IsRegularFile() const override { return regular_file_; }

 private:
  // Goes on after a first write(2) that returned `first` for `size` bytes.
  [[gnu::noinline]] Transfer WriteRest(const char* data, std::size_t size,
                                       ssize_t first) const {
    std::size_t done = 0;
    for (ssize_t n = first;; n = write(output_, data + done, size - done)) {
      if (n > 0) {
        done += static_cast<std::size_t>(n);
        if (done == size) return Transfer{done, 0};
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && WouldBlock(errno)) {
        if (!Await(output_, POLLOUT)) return Transfer{done, errno};
      } else {
        return Transfer{done, n < 0 ? errno : EIO};
      }
    }
  }

  int output_;
  bool regular_file_;
  mutable std::optional<bool> terminal_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenStandardInput() {
  return std::unique_ptr<ByteSource>(new (std::nothrow) DescriptorSource);
}

std::unique_ptr<ByteSink> OpenStandardOutput() {
  return std::unique_ptr<ByteSink>(new (std::nothrow) DescriptorSink(kOutput));
}

std::unique_ptr<ByteSink> OpenStandardError() {
  return std::unique_ptr<ByteSink>(new (std::nothrow) DescriptorSink(kError));
}

// Never destroyed, so that no destructor is registered, which could itself
// need memory.
ByteSink& StandardOutputInReserve() {
  alignas(DescriptorSink) static unsigned char storage[sizeof(DescriptorSink)];
  static ByteSink* const sink = ::new (storage) DescriptorSink(kOutput);
  return *sink;
}

}  // namespace consoleio
