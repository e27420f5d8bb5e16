// What the table mode of rendix must write for a given standard input,
// worked out row by row on its own: the rows cut at CR, CR LF or a lone LF
// up to a 0x1A, a byte-order mark before the first kept in front of it, each
// row written back with its separator and the field for it (rows without
// fields as they are), and whether every row was valid. The rate is the one
// a scan of the candidates in order would find, each grown year by year
// (TableModelRate), worked out from the few candidates that decide it
// (BracketModelRate).
#ifndef FUZZ_RENDIX_TABLE_MODEL_H_
#define FUZZ_RENDIX_TABLE_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// A table run as the model sees it.
struct TableRun {
  std::string output;    // every row as written back, with CR LF
  std::size_t rows = 0;  // how many rows, each one line of output
  bool all_valid = true;
};

// `input` is all of standard input.
TableRun ExpectedTableRun(std::string_view input);

// The rate in percent for valid inputs, as a scan of every candidate from 0
// up would find it: a year that leaves a value unchanged or infinite ends
// its growth, and the scan ends at the first candidate that reaches the
// final value, as the compound value never falls as the rate grows. Gives
// the rate, nothing when the bound does not fit in 64 bits, or, in `costly`,
// true when the scan would take more than `budget` multiplications.
struct ModelRateResult {
  bool bound_too_large = false;
  bool costly = false;
  double percent = 0;
  std::int64_t tenths = 0;  // the same rate in tenths of a percent
};
ModelRateResult TableModelRate(double investment, std::int32_t years,
                               double expected_value, std::int64_t budget);

// The same result as TableModelRate, worked out from the few candidates that
// decide it: the first that reaches the final value, the one before it and,
// when distances tie, where the tie begins. Each is grown year by year as the
// scan grows it, and the candidates are found by halving, as the compound
// value never falls as the rate grows. `costly` when more than `budget`
// multiplications would be needed.
ModelRateResult BracketModelRate(double investment, std::int32_t years,
                                 double expected_value, std::int64_t budget);

}  // namespace fuzz

#endif  // FUZZ_RENDIX_TABLE_MODEL_H_
