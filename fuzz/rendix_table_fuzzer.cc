// Fuzz target: rendix's table mode over arbitrary rows.
//
// The first byte chooses how the rows arrive (1 to 256 bytes per read) and
// what standard output is; the rest is standard input. The run must write
// exactly what ExpectedTableRun says, row for row, end with exit code 0, and
// tell whether every row was valid as the model does; at a pipe or a
// terminal each row must reach the system in a write of its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "consoleio/program.h"
#include "consoleio/testing/memory_streams.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/rendix_table_model.h"
#include "rendix/table_mode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const std::uint8_t settings = input.Byte();
  const std::size_t piece = 1 + std::size_t{settings & 0x7FU} * 2;
  const consoleio::SinkKind kind = (settings & 0x80U) != 0
                                       ? consoleio::SinkKind::kRegularFile
                                       : consoleio::SinkKind::kStream;
  const std::string_view bytes = input.Rest();

  consoleio::testing::MemorySource rows{std::string(bytes), piece};
  consoleio::testing::MemorySink sink(kind);
  bool all_valid = false;
  const int exit_code = consoleio::RunDialogue(
      rows, sink, {"rendix", false}, [&](consoleio::Console& console) {
        all_valid = rendix::CopyTable(console);
      });

  const fuzz::TableRun expected = fuzz::ExpectedTableRun(bytes);
  fuzz::Require(exit_code == 0, "the table run failed");
  if (sink.bytes() != expected.output) {
    fuzz::Fail("the table differs from the model",
               "expected:\n" + expected.output + "\ngot:\n" + sink.bytes());
  }
  fuzz::Require(all_valid == expected.all_valid,
                "the run's verdict on its rows differs from the model");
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
