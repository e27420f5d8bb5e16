// Fuzz target: the console's reader over arbitrary bytes.
//
// The input is a settings byte (how the bytes arrive: the size of the pieces
// the system hands over, a refusal after the last byte, and a repetition
// that carries long inputs past one input block), a count byte n, n bytes
// naming the reads the program makes, and then the bytes of standard input.
// Every read must give what the independent ReaderModel gives, its value or
// its error; the reader must never ask for input after a 0x1A, and the heap
// may never hold more than the console's blocks and one token.
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "consoleio/console.h"
#include "consoleio/console_error.h"
#include "consoleio/testing/memory_streams.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/reader_model.h"
#include "fuzz/watched_source.h"

namespace fuzz {
namespace {

using consoleio::AtEnd;
using consoleio::Console;
using consoleio::ConsoleError;

constexpr std::size_t kPieceSizes[] = {1, 2, 3, 7, 16, 4093, 65536, 1 << 20};
constexpr int kRefusals[] = {0, 0, EIO, EBADF};
constexpr std::size_t kRepeats[] = {1, 2, 3, 17};

// A token with room for its string to grow: what a read may hold on top of
// the console's blocks.
constexpr std::size_t kTokenAllowance = 256;

struct Settings {
  std::size_t piece;
  int refusal;
  std::size_t repeat;
};

Settings DecodeSettings(std::uint8_t byte) {
  return {kPieceSizes[byte & 7], kRefusals[(byte >> 3) & 3],
          kRepeats[(byte >> 5) & 3]};
}

std::string Repeated(std::string_view text, std::size_t times) {
  std::string repeated;
  repeated.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) repeated.append(text);
  return repeated;
}

std::string Describe(std::int32_t value) { return std::to_string(value); }

std::string Describe(double value) {
  return std::to_string(value) + " (bits " +
         std::to_string(std::bit_cast<std::uint64_t>(value)) + ")";
}

std::string Describe(const ReadError& error) {
  return "error class " + std::to_string(static_cast<int>(error.error_class)) +
         " number " + std::to_string(error.number);
}

std::string Describe(const LineOutcome& outcome) {
  return outcome ? Describe(*outcome) : "no error";
}

template <typename Outcome>
std::string DescribeOutcome(const Outcome& outcome) {
  return std::visit([](const auto& held) { return Describe(held); }, outcome);
}

// Doubles are compared by their bits: the sign of a zero counts.
bool Same(const RealOutcome& a, const RealOutcome& b) {
  const double* value_a = std::get_if<double>(&a);
  const double* value_b = std::get_if<double>(&b);
  if (value_a != nullptr && value_b != nullptr) {
    return std::bit_cast<std::uint64_t>(*value_a) ==
           std::bit_cast<std::uint64_t>(*value_b);
  }
  return a == b;
}

bool Same(const IntegerOutcome& a, const IntegerOutcome& b) { return a == b; }

ReadError Caught(const ConsoleError& error) {
  return {error.error_class(), error.number()};
}

// The outcome of `read` on the console: its value, or the error it raised.
template <typename Outcome, typename Read>
Outcome Attempt(Read read) {
  try {
    return read();
  } catch (const ConsoleError& error) {
    return Caught(error);
  }
}

// Fails unless the console and the model agree; true while the read gave a
// value, false once it raised an error, after which a program would end.
template <typename Outcome>
bool Agree(const char* what, const Outcome& actual, const Outcome& expected) {
  if (!Same(actual, expected)) {
    Fail(what, "expected " + DescribeOutcome(expected) + ", got " +
                   DescribeOutcome(actual));
  }
  return !std::holds_alternative<ReadError>(actual);
}

// One read of the program, on the console and on the model. Bit 0 of
// `operation` chooses what a number read does at the end of input, the rest
// which read it is.
bool Step(std::uint8_t operation, Console& console, ReaderModel& model) {
  const AtEnd at_end = (operation & 1) ? AtEnd::kFails : AtEnd::kGivesZero;
  switch ((operation >> 1) % 3) {
    case 0:
      return Agree("integer read differs from the model",
                   Attempt<IntegerOutcome>(
                       [&] { return console.ReadIntegerLine(at_end); }),
                   model.ReadIntegerLine(at_end));
    case 1:
      return Agree(
          "real read differs from the model",
          Attempt<RealOutcome>([&] { return console.ReadRealLine(at_end); }),
          model.ReadRealLine(at_end));
    default: {
      LineOutcome actual;
      try {
        console.WaitForLine();
      } catch (const ConsoleError& error) {
        actual = Caught(error);
      }
      const LineOutcome expected = model.WaitForLine();
      if (actual != expected) {
        Fail("line discard differs from the model",
             "expected " + Describe(expected) + ", got " + Describe(actual));
      }
      return !actual;
    }
  }
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzInput input(data, size);
  const fuzz::Settings settings = fuzz::DecodeSettings(input.Byte());
  const std::string_view operations = input.Bytes(input.Byte());
  const std::string bytes = fuzz::Repeated(input.Rest(), settings.repeat);

  consoleio::testing::MemorySource memory(bytes, settings.piece,
                                          settings.refusal);
  fuzz::WatchedSource source(memory, bytes);
  consoleio::testing::MemorySink sink;
  consoleio::Console console(source, sink);
  fuzz::ReaderModel model(bytes, settings.refusal);
  source.LimitHeapGrowth(fuzz::kTokenAllowance);
  for (char operation : operations) {
    const bool went_on =
        fuzz::Step(static_cast<std::uint8_t>(operation), console, model);
    source.CheckHeap();
    if (!went_on) break;
  }
  fuzz::Require(sink.bytes().empty(), "reading wrote to the output");
  return 0;
}
