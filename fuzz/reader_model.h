// An independent model of how the console reads standard input, written from
// the rules of the dialogue rather than from the reader's code: which bytes
// each read takes and what it gives. The fuzz target holds the console's
// reader to it, read by read.
//
// The model keeps the whole input in memory and walks it byte by byte; it
// knows nothing of blocks, so any difference that the arrival of the bytes in
// pieces makes in the real reader shows up as a mismatch.
#ifndef FUZZ_READER_MODEL_H_
#define FUZZ_READER_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "consoleio/console.h"
#include "consoleio/console_error.h"

namespace fuzz {

// The error a read raises, by class and error number (0 for EOverflow).
struct ReadError {
  consoleio::ErrorClass error_class;
  int number;
  bool operator==(const ReadError&) const = default;
};

// What a read gives: its value or its error.
using IntegerOutcome = std::variant<std::int32_t, ReadError>;
using RealOutcome = std::variant<double, ReadError>;
using LineOutcome = std::optional<ReadError>;

// The value of an integer token, or nothing when it breaks the syntax or
// does not fit in 32 bits.
std::optional<std::int32_t> IntegerTokenValue(std::string_view token);

// What a real token means.
struct RealToken {
  enum Kind { kValue, kInvalid, kOverflow } kind;
  double value;  // for kValue
};

// What a real token means, the value by the C library's correctly rounded
// conversion.
RealToken RealTokenValue(std::string_view token);

class ReaderModel {
 public:
  // `input` is all of standard input; `refusal` is the error number with
  // which the system refuses the read after its last byte (0: the input
  // simply ends there).
  ReaderModel(std::string_view input, int refusal);

  // What the console's reads of the same names must give, in turn.
  IntegerOutcome ReadIntegerLine(consoleio::AtEnd at_end);
  RealOutcome ReadRealLine(consoleio::AtEnd at_end);
  LineOutcome WaitForLine();

 private:
  static constexpr int kEnd = -1;

  // The next byte, or kEnd at a 0x1A or after the last byte.
  int Next();
  // Makes the byte Next gave last the next one again.
  void PutBack() { --position_; }
  // Passes over separators and takes a token of at most `limit` bytes; empty
  // at the end of input.
  std::string Token(std::size_t limit);
  // Drops the rest of the line: up to CR, CR LF or LF, or the end of input.
  void DiscardLine();
  // The refusal, once a read has run into it.
  LineOutcome Refused() const;

  std::string_view input_;
  int refusal_;
  std::size_t position_ = 0;
  bool at_end_ = false;
  bool refused_ = false;
};

}  // namespace fuzz

#endif  // FUZZ_READER_MODEL_H_
