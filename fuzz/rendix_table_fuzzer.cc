// Fuzz target: rendix's table mode over arbitrary rows.
//
// The first byte chooses how the rows arrive (1 byte to a whole block per
// read) and what standard output is; the rest is standard input. The run must
// write exactly what ExpectedTableRun says, row for row, and end with exit
// status 0 when every row was valid or without fields, else 1; at a pipe or a
// terminal each row must reach the system in a write of its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "consoleio/testing/memory_streams.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/rendix_table_model.h"
#include "rendix/table_mode.h"

namespace {

// How many bytes a read of the rows delivers: one at a time, sizes that
// fall at every kind of place in a row, and whole blocks.
constexpr std::size_t kPieces[16] = {1,  2,  3,  4,   5,   7,   11,   13,
                                     17, 31, 61, 127, 251, 509, 1021, 65536};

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

  consoleio::testing::MemorySource rows{std::string(bytes), piece};
  consoleio::testing::MemorySink sink(kind);
  const int exit_code = rendix::RunTable(rows, sink, {"rendix", false});

  const fuzz::TableRun expected = fuzz::ExpectedTableRun(bytes);
  if (sink.bytes() != expected.output) {
    fuzz::Fail("the table differs from the model",
               "expected:\n" + expected.output + "\ngot:\n" + sink.bytes());
  }
  fuzz::Require(exit_code == (expected.all_valid ? 0 : 1),
                "the exit status does not say whether every row was valid");
  if (kind == consoleio::SinkKind::kStream) {
    std::size_t rows_out = 0;
    for (std::size_t at = 0;
         (at = expected.output.find("\r\n", at)) != std::string::npos;
         at += 2) {
      ++rows_out;
    }
    fuzz::Require(sink.writes().size() == rows_out,
                  "a row was not handed over on its own");
  }
  return 0;
}
