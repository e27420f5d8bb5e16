// What the rendix dialogue must write for a given standard input, worked out
// with the ReaderModel: the title, every prompt as often as its loop asks,
// the result line, and how the run ends. The rate comes from the plain scan
// of every candidate where that is cheap, so the fast search is held to it
// over inputs the fuzzer chooses; elsewhere from the search itself.
#ifndef FUZZ_RENDIX_DIALOGUE_MODEL_H_
#define FUZZ_RENDIX_DIALOGUE_MODEL_H_

#include <optional>
#include <string>
#include <string_view>

#include "fuzz/reader_model.h"

namespace fuzz {

// A run as the model sees it.
struct RendixRun {
  std::string dialogue;            // the bytes before any report
  std::optional<ReadError> error;  // the error the run ends with, if any
};

// `input` is all of standard input, `refusal` as for ReaderModel.
RendixRun ExpectedRendixRun(std::string_view input, int refusal);

}  // namespace fuzz

#endif  // FUZZ_RENDIX_DIALOGUE_MODEL_H_
