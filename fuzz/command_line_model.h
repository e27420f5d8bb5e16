// A second reading of a command line, the GNU way, written apart from the
// console layer's parser so that the fuzz targets can hold the parser and
// the programs to it: which option each word names, its value exactly as
// typed, and which words are operands.
//
// The rules: "--" ends the options; "--name" must match a long name in
// full and takes its value after "=" or as the next word; "-abc" is a run
// of short letters, where a letter that takes a value takes the rest of the
// word, or the next word when the rest is empty; a lone "-" and every other
// word is an operand. A word that names no option, a missing value and a
// value given to a flag end the reading. A word of "-" and then a digit or a
// point is a negative number, an operand.
#ifndef FUZZ_COMMAND_LINE_MODEL_H_
#define FUZZ_COMMAND_LINE_MODEL_H_

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace fuzz {

// One option of a model table. At least one of the two names is given.
struct ModelOption {
  char short_name;             // '\0' when there is none
  std::string_view long_name;  // without "--"; empty when there is none
  bool takes_value;
};

// One option as the model read it: its position in the model's table and
// its value as typed (empty for a flag).
struct ModelUse {
  std::size_t option;
  std::string_view value;
};

// A command line as the model read it. When `well_formed` is false the
// uses and operands stop where the reading stopped.
struct ModelLine {
  bool well_formed = true;
  std::vector<ModelUse> uses;
  std::vector<std::string_view> operands;
};

// Reads `arguments` (without the program name) by `table`.
ModelLine ReadLikeGnu(std::span<const std::string_view> arguments,
                      std::span<const ModelOption> table);

// The value of the last use of `option`, or nullptr when it was not given.
const ModelUse* LastUse(const ModelLine& line, std::size_t option);

}  // namespace fuzz

#endif  // FUZZ_COMMAND_LINE_MODEL_H_
