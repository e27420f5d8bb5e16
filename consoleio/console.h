// The console: every read of numbrill and rendix, and every write of their
// dialogues and tables, goes through here (what a command line asks for in
// place of a run is written by consoleio/usage.h, and the table's progress
// line on a terminal's standard error by rendix/table_progress.h).
//
// Reading a number passes over separators (0x00 to 0x20 but 0x1A), takes
// one token, converts it and discards the rest of the line; reading a row
// takes a whole line as it stands. A line ends at CR, CR LF or a lone LF. The
// end of input (an empty read, or a 0x1A byte) is final: from then on every
// read gives 0. Writes go to a buffer; FlushOutput hands it to the system at
// once unless standard output is a regular file.
//
// Every operation either completes or throws ConsoleError, which carries the
// operation's call site; callers check nothing. A write that the system
// refuses is reported at the end of its write statement (the next flush).
//
// Call sites: the report's position must tell the failing statements of a
// program apart. So every operation that can fail is kept out of line
// ([[gnu::noinline]]) and takes its own return address, which lies in the
// caller's statement; inlined, it would take the address of whatever
// function it was inlined into, and statements would share a position.
// For the same reason program code is built without sibling calls
// (CMakeLists.txt): a call in a function's last statement, made a jump, would
// take the position of the function's caller.
// WriteLine alone is inline: it fails only in its WriteLineEnd, whose call
// it leaves in the caller's statement. ImageOffset (system.h) turns the address
// into the report's position. RaiseAtCaller gives a program's own errors the
// same kind of position.
#ifndef CONSOLEIO_CONSOLE_H_
#define CONSOLEIO_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "consoleio/byte_stream.h"
#include "consoleio/console_error.h"
#include "consoleio/input_stream.h"
#include "consoleio/output_buffer.h"

namespace consoleio {

// What a number read does when it finds the end of input before a token.
enum class AtEnd {
  kGivesZero,  // returns 0, as if 0 had been typed
  kFails,      // raises EInOutError 100: for loops that 0 could never leave
};

class Console {
 public:
  // Both streams must outlive the console.
  Console(ByteSource& input, ByteSink& output);

  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // One 32-bit integer token (at most 32 bytes), then the rest of its line is
  // discarded. Raises EInOutError 106 for a token that is no integer.
  [[gnu::noinline]] std::int32_t ReadIntegerLine(
      AtEnd at_end = AtEnd::kGivesZero);

  // One real token (at most 64 bytes), then the rest of its line is
  // discarded. Raises EInOutError 106, or EOverflow beyond the double range.
  [[gnu::noinline]] double ReadRealLine(AtEnd at_end = AtEnd::kGivesZero);

  // As ReadIntegerLine and ReadRealLine, but a token that is no number is no
  // error: the rest of its line is discarded and the read gives nothing, so
  // that the caller can ask again. The end of input and a real beyond the
  // double range do as they do there.
  [[gnu::noinline]] std::optional<std::int32_t> TryReadIntegerLine(
      AtEnd at_end = AtEnd::kGivesZero);
  [[gnu::noinline]] std::optional<double> TryReadRealLine(
      AtEnd at_end = AtEnd::kGivesZero);

  // Discards input up to and including the next line end; returns at once at
  // the end of input.
  [[gnu::noinline]] void WaitForLine();

  // Reads the next line into `row` as it stands, without its line end,
  // keeping at most `limit` bytes (the rest of a longer line is dropped and
  // the read says kTooLong). Returns kEnd at the end of input. A line ended
  // by CR is complete at once: no byte after it is read until the next read.
  [[gnu::noinline]] RowRead ReadRow(std::string& row, std::size_t limit);

  // Whether the last number read took a token: false when it met the end of
  // input first and gave 0 (or nothing) that nobody typed.
  bool LastReadTookToken() const { return last_read_took_token_; }

  // Whether a read has met the end of input: from then on every number read
  // gives 0 (or fails), so a loop that waits for a right answer must stop.
  bool InputEnded() const { return input_.at_end(); }

  // For a display of progress beside the reads: how many bytes of the input
  // have been read, how many a regular file on standard input holds
  // (nothing for other inputs), and whether the output goes to a terminal.
  std::uint64_t InputBytesRead() const { return input_.taken(); }
  std::optional<std::uint64_t> InputFileBytes() const {
    return input_.file_bytes();
  }
  bool OutputIsTerminal() const {
    return output_.kind() == SinkKind::kTerminal;
  }

  // Append to the output; the statement is ended by FlushOutput or
  // WriteLineEnd, which raise what the system refused. These never fail,
  // so they need no call site: WriteText is inline, which lets a text
  // known at compile time be copied without a call.
  void WriteText(std::string_view text) { output_.Append(text); }
  void WriteInteger(std::int32_t value);
  void WriteFixed(double value, std::int32_t width, std::int32_t decimals);

  // CR LF, then what FlushOutput does.
  [[gnu::noinline]] void WriteLineEnd();

  // A whole line in one statement: `text`, then what WriteLineEnd does.
  // Always inline, also where the compiler inlines nothing (a debug build):
  // the statement's call site is that of its WriteLineEnd, which must lie in
  // the caller, not in a WriteLine that every statement would share.
  [[gnu::always_inline]] void WriteLine(std::string_view text) {
    WriteText(text);
    WriteLineEnd();
  }

  // Ends a write statement: hands the buffered bytes to the system (at once
  // unless the output is a regular file) and raises any refusal since the
  // last flush as EInOutError with the system's error number.
  [[gnu::noinline]] void FlushOutput();

  // For the entry point only. Writes `bytes` (the failure report) and hands
  // everything buffered to the system; never throws. False when any of it
  // was refused.
  bool WriteFinal(std::string_view bytes);

  // False when there was no memory for the console's buffers; such a
  // console must not be used.
  bool has_memory() const;

 private:
  // Passes over separators and takes one token; empty at the end of input.
  // The token lives in the input stream until the next one is taken.
  std::string_view ReadToken(std::size_t limit, AtEnd at_end,
                             const void* call_site);
  // The number of the next token; empty, with its line discarded, when the
  // token is no number and `no_number_fails` is false.
  std::optional<std::int32_t> ReadInteger(AtEnd at_end, bool no_number_fails,
                                          const void* call_site);
  std::optional<double> ReadReal(AtEnd at_end, bool no_number_fails,
                                 const void* call_site);
  // Drops the rest of the line, raising a refused read.
  void DiscardLine(const void* call_site);
  // Raises the refusal of a read, if there was one.
  void CheckInput(const void* call_site) const;
  // Flushes and raises a refusal of the output since the last statement.
  void EndStatement(const void* call_site);

  InputStream input_;
  OutputBuffer output_;
  bool last_read_took_token_ = false;
};

// Raises `error_class` (EInOutError with `number`, one of the message
// table's) at the statement that calls it, as the console's operations raise
// their own errors: for a program's failures that no console operation sees.
[[noreturn]] [[gnu::noinline]] void RaiseAtCaller(ErrorClass error_class,
                                                  int number = 0);

}  // namespace consoleio

#endif  // CONSOLEIO_CONSOLE_H_
