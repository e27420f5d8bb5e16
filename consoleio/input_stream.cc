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
  int byte = NextByte();
  if (lf_may_follow_) {
    lf_may_follow_ = false;
    if (byte == kLf) byte = NextByte();
  }
  return byte;
}

int InputStream::NextByte() {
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

RowRead InputStream::TakeRow(std::string& row, std::size_t limit) {
  row.clear();
  if (Next() == kEnd) return RowRead::kEnd;
  PutBack();
  bool too_long = false;
  while (!TakeRowPart(row, limit, too_long) && Refill()) {
  }
  return too_long ? RowRead::kTooLong : RowRead::kRow;
}

bool InputStream::TakeRowPart(std::string& row, std::size_t limit,
                              bool& too_long) {
  const char* const begin = block_.get() + position_;
  const char* const end = block_.get() + size_;
  const char* stop = begin;
  while (stop != end && *stop != kCr && *stop != kLf &&
         static_cast<unsigned char>(*stop) != kCtrlZ) {
    ++stop;
  }
  const std::size_t bytes = static_cast<std::size_t>(stop - begin);
  const std::size_t room = limit > row.size() ? limit - row.size() : 0;
  row.append(begin, std::min(bytes, room));
  too_long = too_long || bytes > room;
  position_ = static_cast<std::size_t>(stop - block_.get());
  if (stop == end) return false;
  if (static_cast<unsigned char>(*stop) == kCtrlZ) {
    at_end_ = true;  // the 0x1A stays where it is, unread
    return true;
  }
  ++position_;
  lf_may_follow_ = *stop == kCr;
  return true;
}

}  // namespace consoleio
