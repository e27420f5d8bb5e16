/*
 * Reads a byte source block by block and hands it out as bytes, tokens or rows, all sharing one
 * read position. A 0x1A byte or an empty transfer ends the input for good. A row that ends in CR
 * leaves a note that an LF may follow, and the next read drops that LF, even when it starts a new
 * block.
 */
#include "consoleio/input_stream.h"

#include <algorithm>
#include <cstring>

namespace consoleio {

namespace {

constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
constexpr unsigned char kCtrlZ = 0x1A;
constexpr int kCr = 0x0D;
constexpr int kLf = 0x0A;

}  // namespace

ByteClass ClassifyByte(unsigned char byte) {
  // Must come first: 0x1A is below 0x20 and would otherwise count as a separator.
  if (byte == kCtrlZ) return ByteClass::kEndOfInput;
  return byte <= 0x20 ? ByteClass::kSeparator : ByteClass::kToken;
}

InputStream::InputStream(ByteSource& source)
    : source_(source), block_(AllocateBuffer(kBlockSize)) {}

// Overwrites the block, so call it only when everything in it has been consumed.
bool InputStream::Refill() {
  Transfer transfer = source_.Read(block_.get(), kBlockSize);
  if (transfer.bytes == 0) {
    at_end_ = true;
    error_ = transfer.error;
    return false;
  }
  position_ = 0;
  size_ = transfer.bytes;
  delivered_ += transfer.bytes;
  next_cr_ = next_lf_ = next_ctrl_z_ = {};  // nothing searched in this block
  return true;
}

int InputStream::Next() {
  int byte = NextByte();
  if (lf_may_follow_) {
    lf_may_follow_ = false;
    // Drops one LF at most, so CR LF LF still holds an empty row.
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

// Valid once, directly after Next() returned a byte: that byte is then in the current block, so
// the position is at least 1.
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

// Does not skip leading separators; at one, the result is empty. A token longer than the limit is
// split: "abcde" at limit 3 gives "abc", then "de". The view is overwritten by the next call.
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
  // Reading one byte ahead settles a pending LF first, so input ending in CR LF yields no extra
  // empty row.
  if (Next() == kEnd) return RowRead::kEnd;
  PutBack();
  bool too_long = false;
  while (!TakeRowPart(row, limit, too_long) && Refill()) {
  }
  return too_long ? RowRead::kTooLong : RowRead::kRow;
}

bool InputStream::TakeRowPart(std::string& row, std::size_t limit,
                              bool& too_long) {
  const std::size_t stop =
      std::min({Find(static_cast<unsigned char>(kCr), next_cr_),
                Find(static_cast<unsigned char>(kLf), next_lf_),
                Find(kCtrlZ, next_ctrl_z_)});
  const std::size_t bytes = stop - position_;
  // Bytes beyond the limit are consumed but not stored. With limit 4 and "abc" already in the row,
  // a part of 3 bytes adds one and marks the row too long; a row of exactly 4 is not.
  const std::size_t room = limit > row.size() ? limit - row.size() : 0;
  row.append(block_.get() + position_, std::min(bytes, room));
  too_long = too_long || bytes > room;
  position_ = stop;
  if (stop == size_) return false;
  const auto byte = static_cast<unsigned char>(block_[stop]);
  if (byte == kCtrlZ) {
    at_end_ = true;  // the 0x1A stays where it is, unread
    return true;
  }
  ++position_;
  lf_may_follow_ = byte == kCr;
  return true;
}

// Remembers the last search, so short rows do not rescan the block for a byte that is far off or
// absent. The result holds from where the search began up to the hit, or up to the block's end if
// there was none. An `at` of 0 means not searched yet; a real hit at offset 0 is simply searched
// for again.
std::size_t InputStream::Find(unsigned char byte, NextStop& next) {
  if (next.from <= position_ && position_ <= next.at && next.at != 0) {
    return next.at;
  }
  const char* const from = block_.get() + position_;
  const void* hit = std::memchr(from, byte, size_ - position_);
  next.from = position_;
  next.at = hit == nullptr
                ? size_
                : position_ + static_cast<std::size_t>(
                                  static_cast<const char*>(hit) - from);
  return next.at;
}

}  // namespace consoleio
