// The record's file on POSIX systems and in the web page: a descriptor
// opened with O_APPEND, written with write(2).
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "numbrill/record_file.h"

namespace numbrill {

namespace {

class DescriptorFile : public RecordFile {
 public:
  DescriptorFile(int descriptor, bool was_empty)
      : descriptor_(descriptor), was_empty_(was_empty) {}
  ~DescriptorFile() override { close(descriptor_); }

  DescriptorFile(const DescriptorFile&) = delete;
  DescriptorFile& operator=(const DescriptorFile&) = delete;

  bool WasEmpty() const override { return was_empty_; }

  // A regular file takes a write whole unless it runs out of room; then
  // the rest is tried again and the refusal comes with it.
  int Append(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = write(descriptor_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return EIO;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
  }

 private:
  int descriptor_;
  bool was_empty_;
};

}  // namespace

consoleio::OrProblem<std::unique_ptr<RecordFile>, int> OpenRecordFile(
    const std::string& path) {
  const int descriptor =
      open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) return errno;
  struct stat status;
  if (fstat(descriptor, &status) != 0) {
    const int error = errno;
    close(descriptor);
    return error;
  }
  return std::make_unique<DescriptorFile>(descriptor, status.st_size == 0);
}

consoleio::OrProblem<std::string, int> ReadWholeFile(const std::string& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return errno;
  std::string bytes;
  char block[1 << 16];
  for (;;) {
    const ssize_t n = read(descriptor, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(descriptor);
      return error;
    }
    if (n == 0) break;
    bytes.append(block, static_cast<std::size_t>(n));
  }
  close(descriptor);
  return bytes;
}

}  // namespace numbrill
