// What the table mode of rendix must write for a given standard input,
// worked out row by row on its own: the rows cut at CR, CR LF or a lone LF
// up to a 0x1A, each written back with its separator and the field for it,
// and whether every row was valid. The rate comes from the plain scan of
// every candidate where that is cheap, elsewhere from the search itself.
#ifndef FUZZ_RENDIX_TABLE_MODEL_H_
#define FUZZ_RENDIX_TABLE_MODEL_H_

#include <string>
#include <string_view>

namespace fuzz {

// A table run as the model sees it.
struct TableRun {
  std::string output;  // every row as written back, with CR LF
  bool all_valid = true;
};

// `input` is all of standard input.
TableRun ExpectedTableRun(std::string_view input);

}  // namespace fuzz

#endif  // FUZZ_RENDIX_TABLE_MODEL_H_
