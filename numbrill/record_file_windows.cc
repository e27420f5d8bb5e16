// The record's file on Windows: each row is written at the end of the file
// under a lock of the whole file, so that the rows of two runs at once stay
// whole and none overwrites another. (A handle opened for appending alone
// would do as much on Windows itself, but Wine, under which the cross
// build's tests run, lets two such handles write over each other.) The C
// runtime is not used, so no text-mode translation touches a byte.
#include <windows.h>

#include <algorithm>

#include "numbrill/record_file.h"

namespace numbrill {

namespace {

// WriteFile and ReadFile take a DWORD count.
constexpr std::size_t kMaxTransfer = 1 << 30;

int LastError() {
  const DWORD code = GetLastError();
  return code != 0 ? static_cast<int>(code)
                   : static_cast<int>(ERROR_WRITE_FAULT);
}

class HandleFile : public RecordFile {
 public:
  HandleFile(HANDLE handle, bool was_empty)
      : handle_(handle), was_empty_(was_empty) {}
  ~HandleFile() override { CloseHandle(handle_); }

  HandleFile(const HandleFile&) = delete;
  HandleFile& operator=(const HandleFile&) = delete;

  bool WasEmpty() const override { return was_empty_; }

  int Append(std::string_view bytes) override {
    OVERLAPPED whole_file{};
    if (!LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD,
                    &whole_file)) {
      return LastError();
    }
    const int error = WriteAtEnd(bytes);
    UnlockFileEx(handle_, 0, MAXDWORD, MAXDWORD, &whole_file);
    return error;
  }

 private:
  // Requires the lock: no other run moves the end meanwhile.
  int WriteAtEnd(std::string_view bytes) {
    LARGE_INTEGER no_move{};
    if (!SetFilePointerEx(handle_, no_move, nullptr, FILE_END)) {
      return LastError();
    }
    while (!bytes.empty()) {
      DWORD written = 0;
      const DWORD size =
          static_cast<DWORD>(std::min(bytes.size(), kMaxTransfer));
      if (!WriteFile(handle_, bytes.data(), size, &written, nullptr)) {
        return LastError();
      }
      if (written == 0) return static_cast<int>(ERROR_WRITE_FAULT);
      bytes.remove_prefix(written);
    }
    return 0;
  }

  HANDLE handle_;
  bool was_empty_;
};

}  // namespace

consoleio::OrProblem<std::unique_ptr<RecordFile>, int> OpenRecordFile(
    const std::string& path) {
  const HANDLE handle =
      CreateFileA(path.c_str(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle, &size)) {
    const int error = LastError();
    CloseHandle(handle);
    return error;
  }
  return std::make_unique<HandleFile>(handle, size.QuadPart == 0);
}

consoleio::OrProblem<std::string, int> ReadWholeFile(const std::string& path) {
  const HANDLE handle =
      CreateFileA(path.c_str(), GENERIC_READ,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  std::string bytes;
  char block[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, block, sizeof block, &got, nullptr)) {
      const int error = LastError();
      CloseHandle(handle);
      return error;
    }
    if (got == 0) break;
    bytes.append(block, got);
  }
  CloseHandle(handle);
  return bytes;
}

}  // namespace numbrill
