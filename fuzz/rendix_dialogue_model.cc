/*
 * Plays the dialogue against a ReaderModel, collecting the expected text and the error that ends
 * the run. Each prompt is appended before its read, so a failed read still leaves its prompt in
 * the text. The closing wait for a line takes place only when Dialogue got as far as the result
 * line.
 */
#include "fuzz/rendix_dialogue_model.h"

#include <cstdint>
#include <variant>

#include "consoleio/console.h"
#include "consoleio/fixed_format.h"
#include "fuzz/rendix_model_rate.h"
#include "rendix/rate_search.h"
#include "rendix/testing/dialogue_text.h"

namespace fuzz {

namespace {

using consoleio::AtEnd;

// The run so far: the reads left, and what the dialogue has written and
// how it ended.
struct Run {
  ReaderModel reader;
  RendixRun expected;
};

// On an error `value` keeps its old content and the caller must stop; `Value` has to be the
// variant's other alternative.
template <typename Outcome, typename Value>
bool Take(Run& run, const Outcome& outcome, Value& value) {
  if (const ReadError* error = std::get_if<ReadError>(&outcome)) {
    run.expected.error = *error;
    return false;
  }
  value = std::get<Value>(outcome);
  return true;
}

// The dialogue up to the result line; false when a read ended it.
bool Dialogue(Run& run) {
  std::string& out = run.expected.dialogue;
  out += rendix::testing::kHeader;
  double investment = 0;
  while (investment <= 0) {
    out += rendix::testing::kSumPrompt;
    if (!Take(run, run.reader.ReadRealLine(AtEnd::kFails), investment)) {
      return false;
    }
  }
  std::int32_t years = 0;
  while (years < 1) {
    out += rendix::testing::kTermPrompt;
    if (!Take(run, run.reader.ReadIntegerLine(AtEnd::kFails), years)) {
      return false;
    }
  }
  double expected_value = 0;
  // The investment is above 0 by now, so the prompt appears at least once. With 100 invested, 100
  // asks again and 100.5 goes on.
  while (expected_value <= investment) {
    out += rendix::testing::FinalValuePrompt(years);
    if (!Take(run, run.reader.ReadRealLine(AtEnd::kFails), expected_value)) {
      return false;
    }
  }
  const rendix::RateSearchResult rate =
      ModelRate(investment, years, expected_value);
  if (rate.bound_too_large) {
    run.expected.error = ReadError{consoleio::ErrorClass::kOverflow, 0};
    return false;
  }
  out +=
      rendix::testing::ResultLine(consoleio::FormatFixed(rate.percent, 5, 1));
  return true;
}

}  // namespace

RendixRun ExpectedRendixRun(std::string_view input, int refusal) {
  Run run{ReaderModel(input, refusal), {}};
  if (Dialogue(run)) run.expected.error = run.reader.WaitForLine();
  return run.expected;
}

}  // namespace fuzz
