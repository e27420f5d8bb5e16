// Fuzz target: rendix's table mode over arbitrary rows.
//
// The first byte chooses how the rows arrive (1 byte to a whole block per
// read) and what standard output is; the rest is standard input. The run must
// write exactly what ExpectedTableRun says, row for row, and end with exit
// status 0 when every row was valid or without fields, else 1; at a pipe or a
// terminal each row must reach the system in a write of its own.
//
// This file is checker code, built without coverage (fuzz/CMakeLists.txt):
// its streams are its own, lean ones, so that a run spends its time in the
// table mode rather than in copies and bookkeeping the check never reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "consoleio/byte_stream.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/rendix_table_model.h"
#include "rendix/table_mode.h"

namespace {

// How many bytes a read of the rows delivers: one at a time, sizes that
// fall at every kind of place in a row, and whole blocks.
constexpr std::size_t kPieces[16] = {1,  2,  3,  4,   5,   7,   11,   13,
                                     17, 31, 61, 127, 251, 509, 1021, 65536};

// The rows, straight from the fuzzer's bytes, at most `piece` per read.
class RowSource : public consoleio::ByteSource {
 public:
  RowSource(std::string_view bytes, std::size_t piece)
      : bytes_(bytes), piece_(piece) {}

  consoleio::Transfer Read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::min({capacity, piece_, bytes_.size()});
    if (n > 0) std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return {n, 0};
  }

 private:
  std::string_view bytes_;
  std::size_t piece_;
};

// Keeps what is written and counts the writes; room for `expected` bytes is
// taken at once, so that a run that writes what it should grows nothing.
class TableSink : public consoleio::ByteSink {
 public:
  TableSink(consoleio::SinkKind kind, std::size_t expected) : kind_(kind) {
    bytes_.reserve(expected);
  }

  consoleio::Transfer Write(const char* data, std::size_t size) override {
    bytes_.append(data, size);
    if (size > 0) ++writes_;
    return {size, 0};
  }
  consoleio::SinkKind Kind() const override { return kind_; }

  const std::string& bytes() const { return bytes_; }
  std::size_t writes() const { return writes_; }

 private:
  consoleio::SinkKind kind_;
  std::string bytes_;
  std::size_t writes_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t settings = input.Byte();
  const std::size_t piece = kPieces[settings & 0x0FU];
  const consoleio::SinkKind kind = (settings & 0x80U) != 0
                                       ? consoleio::SinkKind::kRegularFile
                                       : consoleio::SinkKind::kStream;
  const std::string_view bytes = input.Rest();

  const fuzz::TableRun expected = fuzz::ExpectedTableRun(bytes);
  RowSource rows(bytes, piece);
  TableSink sink(kind, expected.output.size());
  const int exit_code = rendix::RunTable(rows, sink, {"rendix", false});

  if (sink.bytes() != expected.output) {
    fuzz::Fail("the table differs from the model",
               "expected:\n" + expected.output + "\ngot:\n" + sink.bytes());
  }
  fuzz::Require(exit_code == (expected.all_valid ? 0 : 1),
                "the exit status does not say whether every row was valid");
  if (kind == consoleio::SinkKind::kStream) {
    fuzz::Require(sink.writes() == expected.rows,
                  "a row was not handed over on its own");
  }
  return 0;
}
