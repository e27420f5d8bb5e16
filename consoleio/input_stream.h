// Standard input as the console reads it: bytes in blocks, one byte of
// put-back, the end of input, tokens, whole rows and the discard up to the
// line end. A detail of the console (consoleio/console.h): nothing else
// reads standard input.
//
// The end of input is entered when a read delivers no byte or refuses, or
// when a 0x1A byte is met; it is final, and the 0x1A is never consumed, so
// nothing after it is ever read. Memory stays at one block however long a
// line is: separators and discarded bytes are never stored, and a token or a
// row is cut at its limit.
#ifndef CONSOLEIO_INPUT_STREAM_H_
#define CONSOLEIO_INPUT_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "consoleio/byte_stream.h"
#include "consoleio/raw_buffer.h"

namespace consoleio {

enum class ByteClass {
  kSeparator,   // 0x00 to 0x20 but 0x1A: passed over before a token, ends one
  kEndOfInput,  // 0x1A
  kToken,       // 0x21 to 0xFF
};

ByteClass ClassifyByte(unsigned char byte);

// How a row read ended.
enum class RowRead {
  kRow,      // a whole row, up to its line end or the end of input
  kTooLong,  // a row beyond the limit: what is kept is its beginning
  kEnd,      // the end of input, before any byte of a row
};

class InputStream {
 public:
  // Returned by Next at the end of input.
  static constexpr int kEnd = -1;
  // The longest token TakeToken keeps.
  static constexpr std::size_t kMaxToken = 64;

  // `source` must outlive the stream.
  explicit InputStream(ByteSource& source);

  // The next byte (0 to 255), or kEnd.
  int Next();
  // Makes the next Next return the byte it returned last. Requires that the
  // last Next returned a byte.
  void PutBack();

  // Passes over separators. True when a token byte is next; false at the end
  // of input.
  bool SkipSeparators();
  // Reads token bytes up to `limit` (at most kMaxToken); the byte after a
  // full token is not read. The token stays valid until the next call.
  std::string_view TakeToken(std::size_t limit);
  // Drops everything up to and including the next line end: CR, CR LF or a
  // lone LF. Returns at the end of input.
  void DiscardLine();
  // Reads the bytes up to the next line end (CR, CR LF or a lone LF) or the
  // end of input into `row`, without the line end, keeping at most `limit`
  // of them. A CR ends the row at once: the LF that may follow is passed
  // over by the next read, so a row is complete before another byte is read.
  RowRead TakeRow(std::string& row, std::size_t limit);

  bool at_end() const { return at_end_; }
  // False when there was no memory for the block; such a stream must not be
  // read.
  bool has_memory() const { return block_ != nullptr; }
  // The system's error number if a read was refused, else 0.
  int error() const { return error_; }
  // How many bytes of the source the reads have taken so far.
  std::uint64_t taken() const { return delivered_ - (size_ - position_); }
  // What the source tells of its size (ByteSource::FileBytes).
  std::optional<std::uint64_t> file_bytes() const {
    return source_.FileBytes();
  }

 private:
  // Reads the next block; false at the end of input.
  bool Refill();
  // Next without the LF that a row's CR may leave behind.
  int NextByte();
  // Moves the rest of a row from the block into `row`, up to `limit`, and
  // stops at its line end, which is consumed; false when the block ran out
  // first. Sets `too_long` when bytes beyond the limit were dropped.
  bool TakeRowPart(std::string& row, std::size_t limit, bool& too_long);

  // Where the next `byte` stands in the block from the read position on
  // (size_ when nowhere), found by memchr and kept in `next` while the read
  // position has not passed it, so that a block is searched for each byte
  // only once, however its rows end.
  struct NextStop {
    std::size_t from = 0;  // the position the search started at
    std::size_t at = 0;
  };
  std::size_t Find(unsigned char byte, NextStop& next);

  ByteSource& source_;
  RawBuffer block_;
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  std::uint64_t delivered_ = 0;  // by the source, in all blocks so far
  char token_[kMaxToken];
  bool at_end_ = false;
  // A row ended at a CR; an LF right after it belongs to that line end.
  bool lf_may_follow_ = false;
  NextStop next_cr_;
  NextStop next_lf_;
  NextStop next_ctrl_z_;
  int error_ = 0;
};

}  // namespace consoleio

#endif  // CONSOLEIO_INPUT_STREAM_H_
