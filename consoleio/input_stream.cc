#include "consoleio/input_stream.h"

#include <algorithm>

namespace consoleio {

namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
constexpr unsigned char kCtrlZ = 0x1A;
constexpr int kCr = 0x0D;
constexpr int kLf = 0x0A;

}  // namespace

ByteClass ClassifyByte(unsigned char byte) {
  if (byte == kCtrlZ) return ByteClass::kEndOfInput;
  return byte <= 0x20 ? ByteClass::kSeparator : ByteClass::kToken;
}

InputStream::InputStream(ByteSource& source)
    : source_(source), block_(AllocateBuffer(kBlockSize)) {}

bool InputStream::Refill() {
  Transfer transfer = source_.Read(block_.get(), kBlockSize);
  if (transfer.bytes == 0) {
    at_end_ = true;
    error_ = transfer.error;
    return false;
  }
  position_ = 0;
  size_ = transfer.bytes;
  return true;
}

int InputStream::Next() {
  if (at_end_) return kEnd;
  if (position_ == size_ && !Refill()) return kEnd;
  unsigned char byte = static_cast<unsigned char>(block_[position_]);
  if (ClassifyByte(byte) == ByteClass::kEndOfInput) {
    at_end_ = true;  // the 0x1A stays where it is, unread
    return kEnd;
  }
  ++position_;
  return byte;
}

void InputStream::PutBack() { --position_; }

bool InputStream::SkipSeparators() {
  for (;;) {
    int byte = Next();
    if (byte == kEnd) return false;
    if (ClassifyByte(static_cast<unsigned char>(byte)) !=
        ByteClass::kSeparator) {
      PutBack();
      return true;
    }
  }
}

std::string_view InputStream::TakeToken(std::size_t limit) {
  limit = std::min(limit, kMaxToken);
  std::size_t size = 0;
  while (size < limit) {
    int byte = Next();
    if (byte == kEnd) break;
    if (ClassifyByte(static_cast<unsigned char>(byte)) != ByteClass::kToken) {
      PutBack();
      break;
    }
    token_[size++] = static_cast<char>(byte);
  }
  return std::string_view(token_, size);
}

void InputStream::DiscardLine() {
  for (;;) {
    int byte = Next();
    if (byte == kEnd || byte == kLf) return;
    if (byte == kCr) break;
  }
  int after_cr = Next();
  if (after_cr != kEnd && after_cr != kLf) PutBack();
}

}  // namespace consoleio
