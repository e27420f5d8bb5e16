#include "consoleio/console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "consoleio/console_error.h"
#include "consoleio/testing/memory_streams.h"

namespace consoleio {
namespace {

using testing::MemorySink;
using testing::MemorySource;

// A read either gives a value or raises an error of some class and number.
struct Raised {
  ErrorClass error_class;
  int number;
  bool operator==(const Raised&) const = default;
};

template <typename T>
using ReadResult = std::variant<T, Raised>;

// What a try-read gives: a number, or nothing for a token that is no number.
template <typename T>
std::ostream& operator<<(std::ostream& os, const std::optional<T>& value) {
  if (value) return os << *value;
  return os << "nothing";
}

template <typename T>
std::ostream& operator<<(std::ostream& os, const ReadResult<T>& result) {
  if (const T* value = std::get_if<T>(&result)) return os << *value;
  const Raised& raised = std::get<Raised>(result);
  return os << "error " << static_cast<int>(raised.error_class) << "/"
            << raised.number;
}

constexpr Raised kNoNumber{ErrorClass::kInOutError, kInvalidNumericInputError};
constexpr Raised kPastEnd{ErrorClass::kInOutError, kReadPastEndError};
constexpr Raised kOverflow{ErrorClass::kOverflow, 0};

// The result that a try-read should give where the plain read gives
// `plain`: the same, but nothing in place of the error of a token that is no
// number.
template <typename T>
ReadResult<std::optional<T>> TryResultOf(const ReadResult<T>& plain) {
  if (const T* value = std::get_if<T>(&plain)) return std::optional<T>(*value);
  // Built in place: g++ 12 at -O2 takes the copy of an empty optional into
  // the variant for a read of its unset value (-Wmaybe-uninitialized).
  if (std::get<Raised>(plain) == kNoNumber) {
    return ReadResult<std::optional<T>>(std::in_place_index<0>);
  }
  return std::get<Raised>(plain);
}

// Runs `read` on a console over `input` (fed one byte per read, to cross
// every block boundary) and then reads the next line's integer, so that a
// case shows both the value and where the discard stopped.
template <typename T, typename Read>
std::pair<ReadResult<T>, std::int32_t> ReadTwice(const std::string& input,
                                                 Read read) {
  MemorySource source(input, /*chunk=*/1);
  MemorySink sink;
  Console console(source, sink);
  try {
    T first = read(console);
    return {first, console.ReadIntegerLine()};
  } catch (const ConsoleError& error) {
    return {Raised{error.error_class(), error.number()}, 0};
  }
}

struct IntegerCase {
  std::string input;
  ReadResult<std::int32_t> expected;
  std::int32_t next_line = 0;  // the integer read after it
};

// Names a case by its input in the test's name.
void PrintTo(const IntegerCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.input);
}

class ReadIntegerLineTest : public ::testing::TestWithParam<IntegerCase> {};

// Each case's input holds nothing after a token that is no number, so the
// try-read's next line reads as the plain read's would.
TEST_P(ReadIntegerLineTest, ReadsOneTokenAndDiscardsTheRestOfItsLine) {
  auto [value, next] = ReadTwice<std::int32_t>(
      GetParam().input,
      [](Console& console) { return console.ReadIntegerLine(); });
  EXPECT_EQ(value, GetParam().expected);
  EXPECT_EQ(next, GetParam().next_line);
  auto [tried, next_after_try] = ReadTwice<std::optional<std::int32_t>>(
      GetParam().input,
      [](Console& console) { return console.TryReadIntegerLine(); });
  EXPECT_EQ(tried, TryResultOf(GetParam().expected));
  EXPECT_EQ(next_after_try, GetParam().next_line);
}

const std::string kThirtyTwoZeros(32, '0');

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadIntegerLineTest,
    ::testing::Values(
        IntegerCase{"  42  \r\n9\r\n", 42, 9}, IntegerCase{"+42\r\n", 42},
        IntegerCase{"0042\r\n", 42}, IntegerCase{"-0\r\n", 0},
        IntegerCase{"12 abc\r\n7\r\n", 12, 7},
        IntegerCase{"12abc\r\n", kNoNumber},
        // Empty lines are passed over.
        IntegerCase{"\r\n \t \r\n\r\n5\r\n6", 5, 6},
        IntegerCase{"0x1F\r\n", 31}, IntegerCase{"$1f\r\n", 31},
        IntegerCase{"x1F\r\n", 31}, IntegerCase{"-0x1F\r\n", kNoNumber},
        IntegerCase{"2147483647\r\n", 2147483647},
        IntegerCase{"-2147483648\r\n",
                    std::numeric_limits<std::int32_t>::min()},
        IntegerCase{"2147483648\r\n", kNoNumber},
        IntegerCase{"$FFFFFFFF\r\n", -1},
        // The 33rd byte goes with the line.
        IntegerCase{kThirtyTwoZeros + "1\r\n5\r\n", 0, 5},
        IntegerCase{kThirtyTwoZeros + "x\r\n5\r\n", 0, 5},
        IntegerCase{"7\r8\r\n", 7, 8}, IntegerCase{"7\n8\n", 7, 8},
        // LF CR is two line ends; the empty one is passed over.
        IntegerCase{"7\n\r8\r\n", 7, 8},
        IntegerCase{"42", 42, 0},  // the last line needs no line end
        IntegerCase{"", 0, 0}, IntegerCase{"   \r\n", 0, 0},
        IntegerCase{"\0325\r\n", 0, 0},  // nothing after a 0x1A is read
        IntegerCase{"3\0325\r\n", 3, 0}));

struct RealCase {
  std::string input;
  ReadResult<double> expected;
  std::int32_t next_line = 0;  // the integer read after it
};

void PrintTo(const RealCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.input);
}

class ReadRealLineTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(ReadRealLineTest, ReadsOneRealToken) {
  auto [value, next] = ReadTwice<double>(
      GetParam().input,
      [](Console& console) { return console.ReadRealLine(); });
  EXPECT_EQ(value, GetParam().expected);
  EXPECT_EQ(next, GetParam().next_line);
  auto [tried, next_after_try] = ReadTwice<std::optional<double>>(
      GetParam().input,
      [](Console& console) { return console.TryReadRealLine(); });
  EXPECT_EQ(tried, TryResultOf(GetParam().expected));
  EXPECT_EQ(next_after_try, GetParam().next_line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadRealLineTest,
    ::testing::Values(
        RealCase{"1000\r\n7\r\n", 1000.0, 7}, RealCase{"1000.50\r\n", 1000.5},
        RealCase{"1e3\r\n", 1000.0}, RealCase{"1E+3\r\n", 1000.0},
        RealCase{".5\r\n", 0.5}, RealCase{"5.\r\n", 5.0},
        RealCase{".\r\n", 0.0}, RealCase{"E5\r\n", 0.0},
        RealCase{"1,5\r\n", kNoNumber}, RealCase{"1.5.2\r\n", kNoNumber},
        RealCase{"1e\r\n", kNoNumber}, RealCase{"INF\r\n", kNoNumber},
        RealCase{"1e400\r\n", kOverflow}, RealCase{"-1e400\r\n", kOverflow},
        RealCase{"1e-400\r\n", 0.0},
        // The rest of the line goes, the next line stays.
        RealCase{"1000 5\r\n", 1000.0}, RealCase{"1000 5\r\n6", 1000.0, 6},
        // Cut at 64 bytes; the 65th goes with the line.
        RealCase{"1" + std::string(63, '0') + "junk\r\n", 1e63},
        RealCase{"1" + std::string(63, '0') + "9\r\n3\r\n", 1e63, 3},
        RealCase{"", 0.0}));

TEST(ConsoleReadTest, ValidityLoopsFailAtTheEndOfInput) {
  auto integer = [](Console& console) {
    return console.ReadIntegerLine(AtEnd::kFails);
  };
  auto real = [](Console& console) {
    return console.ReadRealLine(AtEnd::kFails);
  };
  EXPECT_EQ(ReadTwice<std::int32_t>("", integer).first,
            ReadResult<std::int32_t>(kPastEnd));
  EXPECT_EQ(ReadTwice<std::int32_t>(" \r\n\t", integer).first,
            ReadResult<std::int32_t>(kPastEnd));
  EXPECT_EQ(ReadTwice<std::int32_t>("0", integer).first,
            ReadResult<std::int32_t>(0));
  EXPECT_EQ(ReadTwice<double>("\0321", real).first,
            ReadResult<double>(kPastEnd));
}

// After a token that is no number the try-reads drop the rest of its line,
// so that the next read takes what is typed anew.
TEST(ConsoleReadTest, TryReadsDropTheLineOfATokenThatIsNoNumber) {
  using Integer = std::optional<std::int32_t>;
  using Real = std::optional<double>;
  auto integer = [](Console& console) { return console.TryReadIntegerLine(); };
  auto real = [](Console& console) { return console.TryReadRealLine(); };
  const struct {
    std::string input;
    ReadResult<Integer> expected;
    std::int32_t next_line;
  } integer_cases[] = {
      {"1o\r\n5\r\n", Integer(), 5},
      {"zwei 3\r\n5\r\n", Integer(), 5},
      {"-\r\n\r\n6\r\n", Integer(), 6},
      {"2147483648 1\r\n5\r\n", Integer(), 5},
  };
  for (const auto& c : integer_cases) {
    EXPECT_EQ(ReadTwice<Integer>(c.input, integer),
              std::make_pair(c.expected, c.next_line))
        << c.input;
  }
  const struct {
    std::string input;
    ReadResult<Real> expected;
    std::int32_t next_line;
  } real_cases[] = {
      {"5,5 6\r\n7\r\n", Real(), 7},
      {"1e400\r\n7\r\n", kOverflow, 0},
  };
  for (const auto& c : real_cases) {
    EXPECT_EQ(ReadTwice<Real>(c.input, real),
              std::make_pair(c.expected, c.next_line))
        << c.input;
  }
  auto integer_in_loop = [](Console& console) {
    return console.TryReadIntegerLine(AtEnd::kFails);
  };
  EXPECT_EQ(ReadTwice<Integer>("x\r\n", integer_in_loop).first,
            ReadResult<Integer>(Integer()));
  EXPECT_EQ(ReadTwice<Integer>(" \r\n", integer_in_loop).first,
            ReadResult<Integer>(kPastEnd));
}

TEST(ConsoleReadTest, RefusedReadEndsTheReadAndRaisesTheSystemsNumber) {
  for (const char* input : {"", "4", "4 "}) {
    MemorySource source(input, /*chunk=*/1, EISDIR);
    MemorySink sink;
    Console console(source, sink);
    try {
      console.ReadIntegerLine();
      ADD_FAILURE() << "no error for " << input;
    } catch (const ConsoleError& error) {
      EXPECT_EQ(error.error_class(), ErrorClass::kInOutError);
      EXPECT_EQ(error.number(), EISDIR);
    }
  }
}

TEST(ConsoleReadTest, WaitForLineStopsAfterTheLineEndOrAtTheEnd) {
  MemorySource source("egal\r\n5\r\n");
  MemorySink sink;
  Console console(source, sink);
  console.WaitForLine();
  EXPECT_EQ(console.ReadIntegerLine(), 5);
  console.WaitForLine();  // returns at once at the end of input
  EXPECT_EQ(console.ReadIntegerLine(), 0);
}

// A 0 that the end of input gave is told apart from a typed one, also when
// the last line has no line end.
TEST(ConsoleReadTest, TellsATypedNumberFromTheEndOfInput) {
  const struct {
    std::string input;
    bool took_token;
    bool input_ended;
  } cases[] = {
      {"0\r\n", true, false},
      {"0", true, true},
      {"", false, true},
      {"\r\n\r\n  \t", false, true},
      {"  12 abc\r\n", true, false},
      {"\x1a"
       "7\r\n",
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    MemorySource source(c.input);
    MemorySink sink;
    Console console(source, sink);
    console.ReadIntegerLine();
    EXPECT_EQ(console.LastReadTookToken(), c.took_token);
    EXPECT_EQ(console.InputEnded(), c.input_ended);
    // Every read after the end of input takes none.
    console.ReadIntegerLine();
    if (c.input_ended) {
      EXPECT_FALSE(console.LastReadTookToken());
    }
  }
}

// A row read shares the console's buffer with the number reads: what a row
// leaves in the buffer, a later read finds, and the other way round.
TEST(ConsoleReadRowTest, ReadsALineAsItStandsAndLeavesTheRestForTheNextRead) {
  struct Case {
    std::string input;
    std::size_t limit;
    RowRead read;
    std::string row;
    std::int32_t next_line;  // the integer read after the row
  };
  const Case cases[] = {
      {"1000;5;1500\r\n42\r\n", 64, RowRead::kRow, "1000;5;1500", 42},
      {"1000;5;1500\r42", 64, RowRead::kRow, "1000;5;1500", 42},
      {"1000;5;1500\n42", 64, RowRead::kRow, "1000;5;1500", 42},
      {" a\tb \n\r42", 64, RowRead::kRow, " a\tb ", 42},
      {"\r\n42", 64, RowRead::kRow, "", 42},
      {"ab", 64, RowRead::kRow, "ab", 0},
      {"abcd\n42", 4, RowRead::kRow, "abcd", 42},
      {"abcdef\n42", 4, RowRead::kTooLong, "abcd", 42},
      {"ab\x1A"
       "cd\n42",
       64, RowRead::kRow, "ab", 0},
      {"", 64, RowRead::kEnd, "", 0},
      {"\x1A"
       "42",
       64, RowRead::kEnd, "", 0},
  };
  for (const Case& c : cases) {
    MemorySource source(c.input, /*chunk=*/1);
    MemorySink sink;
    Console console(source, sink);
    std::string row = "left over";
    EXPECT_EQ(console.ReadRow(row, c.limit), c.read) << c.input;
    EXPECT_EQ(row, c.row) << c.input;
    EXPECT_EQ(console.ReadIntegerLine(), c.next_line) << c.input;
  }
}

TEST(ConsoleReadRowTest, FollowsANumberReadAndPrecedesADiscard) {
  MemorySource source("42 Rest\r\n1000;5;1500\r\negal\r\n7\r\n");
  MemorySink sink;
  Console console(source, sink);
  std::string row;
  EXPECT_EQ(console.ReadIntegerLine(), 42);
  EXPECT_EQ(console.ReadRow(row, 64), RowRead::kRow);
  EXPECT_EQ(row, "1000;5;1500");
  // The LF of the row's CR LF is no line of its own.
  console.WaitForLine();
  EXPECT_EQ(console.ReadIntegerLine(), 7);
}

TEST(ConsoleReadRowTest, RefusedReadRaisesTheSystemsNumberAfterTheRow) {
  MemorySource source("1000;5;1500\n10", /*chunk=*/4, EISDIR);
  MemorySink sink;
  Console console(source, sink);
  std::string row;
  EXPECT_EQ(console.ReadRow(row, 64), RowRead::kRow);
  try {
    console.ReadRow(row, 64);
    ADD_FAILURE() << "no error";
  } catch (const ConsoleError& error) {
    EXPECT_EQ(error.error_class(), ErrorClass::kInOutError);
    EXPECT_EQ(error.number(), EISDIR);
    EXPECT_NE(error.call_site(), nullptr);
  }
}

TEST(ConsoleWriteTest, WritesIntegersInDecimal) {
  MemorySink sink;
  MemorySource source("");
  Console console(source, sink);
  for (std::int32_t value :
       {-7, 0, 2147483647, std::numeric_limits<std::int32_t>::min()}) {
    console.WriteInteger(value);
    console.WriteText(" ");
  }
  console.WriteFixed(8.4, 5, 1);
  console.WriteLineEnd();
  EXPECT_EQ(sink.bytes(), "-7 0 2147483647 -2147483648   8.4\r\n");
}

// A number is formatted in place while the buffer has room for any
// number; near the buffer's end it is formatted apart and split over the
// hand-over, and no digit is lost or doubled either way.
TEST(ConsoleWriteTest, IntegersAtTheBuffersEndKeepEveryDigit) {
  constexpr std::size_t kBuffer = std::size_t{64} * 1024;
  for (std::size_t room : {std::size_t{12}, std::size_t{11}, std::size_t{10},
                           std::size_t{5}, std::size_t{1}}) {
    MemorySink sink(SinkKind::kRegularFile);
    MemorySource source("");
    Console console(source, sink);
    const std::string filler(kBuffer - room, 'x');
    console.WriteText(filler);
    console.WriteInteger(std::numeric_limits<std::int32_t>::min());
    console.WriteInteger(42);
    console.WriteLineEnd();
    ASSERT_TRUE(console.WriteFinal(""));
    EXPECT_EQ(sink.bytes(), filler + "-214748364842\r\n") << "room " << room;
  }
}

TEST(ConsoleWriteTest, EachStatementGoesOutWhole) {
  MemorySink sink(SinkKind::kStream);
  MemorySource source("");
  Console console(source, sink);
  console.WriteText("Aufgabe ");
  console.WriteInteger(3);
  console.WriteText(": ");
  console.FlushOutput();
  console.WriteText("Subtraktion");
  console.WriteLineEnd();
  console.WriteLine("7 - 2 = 5");
  EXPECT_EQ(sink.writes(), (std::vector<std::size_t>{11, 13, 11}));
  EXPECT_EQ(sink.bytes(), "Aufgabe 3: Subtraktion\r\n7 - 2 = 5\r\n");
}

TEST(ConsoleWriteTest, RefusalIsRaisedAtTheEndOfTheStatement) {
  MemorySink sink(SinkKind::kRegularFile, /*accept=*/0, ENOSPC);
  MemorySource source("");
  Console console(source, sink);
  console.WriteText(std::string(200000, 'x'));  // overflows the buffer: refused
  try {
    console.FlushOutput();
    ADD_FAILURE() << "no error";
  } catch (const ConsoleError& error) {
    EXPECT_EQ(error.number(), ENOSPC);
  }
}

TEST(ConsoleWriteTest, ReaderThatWentAwayIsAnInOutError) {
  MemorySink sink(SinkKind::kStream, /*accept=*/0, EPIPE);
  MemorySource source("");
  Console console(source, sink);
  console.WriteText("Investitionssumme: ");
  try {
    console.WriteLineEnd();
    ADD_FAILURE() << "no error";
  } catch (const ConsoleError& error) {
    EXPECT_EQ(error.error_class(), ErrorClass::kInOutError);
    EXPECT_EQ(error.number(), EPIPE);
  }
}

// Runs `statement` 0 and 1, twice each, with `site_of(statement)` giving
// the call site of that statement's failure: each must be stable across
// runs, and the two must differ.
template <typename SiteOf>
void ExpectSitesOfTheirOwn(SiteOf site_of) {
  const void* sites[2][2] = {};
  for (int run = 0; run < 2; ++run) {
    for (int statement = 0; statement < 2; ++statement) {
      sites[run][statement] = site_of(statement);
    }
  }
  EXPECT_NE(sites[0][0], nullptr);
  EXPECT_EQ(sites[0][0], sites[1][0]);
  EXPECT_EQ(sites[0][1], sites[1][1]);
  EXPECT_NE(sites[0][0], sites[0][1]);
}

// The call site of the failing read in each of two statements, run twice.
TEST(ConsoleErrorSiteTest, IdentifiesTheFailingStatement) {
  ExpectSitesOfTheirOwn([](int statement) -> const void* {
    MemorySource source("zwei\r\n");
    MemorySink sink;
    Console console(source, sink);
    try {
      if (statement == 0) {
        console.ReadIntegerLine();
      } else {
        console.ReadIntegerLine(AtEnd::kFails);
      }
    } catch (const ConsoleError& error) {
      return error.call_site();
    }
    return nullptr;
  });
}

// Two WriteLine statements, each the last of a function of its own, so
// that the compiler cannot share one call between them. Each position must
// lie in its own function: not in the console's code (a copy of WriteLine
// that was not inlined), nor in the caller (a last call made a jump).
[[gnu::noinline]] void AskForTheSum(Console& console) {
  console.WriteLine("Investitionssumme: ");
}
[[gnu::noinline]] void AskForTheTerm(Console& console) {
  console.WriteLine("Laufzeit: ");
}

// WriteLine's failure is positioned at the statement that called it, in
// every build: two WriteLine statements that the system refuses have sites of
// their own, stable across runs.
TEST(ConsoleErrorSiteTest, IdentifiesTheFailingWriteLine) {
  ExpectSitesOfTheirOwn([](int statement) -> const void* {
    void (*const statements[2])(Console&) = {AskForTheSum, AskForTheTerm};
    MemorySink sink(SinkKind::kStream, /*accept=*/0, EPIPE);
    MemorySource source("");
    Console console(source, sink);
    try {
      statements[statement](console);
    } catch (const ConsoleError& error) {
      return error.call_site();
    }
    return nullptr;
  });
}

}  // namespace
}  // namespace consoleio
