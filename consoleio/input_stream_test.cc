/*
 * Runs the console's input stream over sources held in memory and compares both the bytes that
 * come out and, where reading ahead matters, how much the source gave up. Many sources use a chunk
 * of 1, so a block boundary falls between any two bytes, even inside a CR LF. What a call left
 * unread is checked by reading on from the same stream.
 */
#include "consoleio/input_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "consoleio/testing/memory_streams.h"

namespace consoleio {
namespace {

using testing::MemorySource;

TEST(ClassifyByteTest, SplitsTheByteRangeIntoThreeClasses) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int byte = 0; byte < 256; ++byte) {
    ByteClass expected = byte == 0x1A   ? ByteClass::kEndOfInput
                         : byte <= 0x20 ? ByteClass::kSeparator
                                        : ByteClass::kToken;
    EXPECT_EQ(ClassifyByte(static_cast<unsigned char>(byte)), expected) << byte;
  }
}

// Reads everything up to the end of input through Next.
std::string Drain(InputStream& input) {
  std::string bytes;
  for (int byte = input.Next(); byte != InputStream::kEnd;
       byte = input.Next()) {
    bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

TEST(InputStreamTest, ReadsAcrossBlocksAndPutsBackOneByte) {
  MemorySource source("abc", /*chunk=*/1);
  InputStream input(source);
  EXPECT_EQ(input.Next(), 'a');
  EXPECT_EQ(input.Next(), 'b');
  input.PutBack();
  EXPECT_EQ(Drain(input), "bc");
  EXPECT_TRUE(input.at_end());
}

TEST(InputStreamTest, CtrlZEndsTheInputForGoodAndIsNeverConsumed) {
  // An octal escape takes at most three digits, so this is "1", the byte 0x1A and then "2".
  MemorySource source("1\0322", /*chunk=*/1);
  InputStream input(source);
  EXPECT_EQ(Drain(input), "1");
  EXPECT_EQ(input.Next(), InputStream::kEnd);
  EXPECT_FALSE(input.SkipSeparators());
  EXPECT_EQ(source.consumed(), 2U);  // the "2" was never read
}

TEST(InputStreamTest, EndOfInputIsFinalAndReadsNoMore) {
  MemorySource source("");
  InputStream input(source);
  EXPECT_EQ(input.Next(), InputStream::kEnd);
  EXPECT_EQ(input.Next(), InputStream::kEnd);
  // The second Next answers from the state already reached and does not ask the source again.
  EXPECT_EQ(source.reads(), 1);
}

TEST(InputStreamTest, RefusedReadIsTheEndOfInputWithTheSystemsNumber) {
  MemorySource source("7", /*chunk=*/1, /*error=*/9);
  InputStream input(source);
  EXPECT_EQ(Drain(input), "7");
  EXPECT_TRUE(input.at_end());
  EXPECT_EQ(input.error(), 9);
}

TEST(InputStreamTest, TokenStopsAtItsLimitWithoutReadingTheNextByte) {
  MemorySource source("123456", /*chunk=*/1);
  InputStream input(source);
  ASSERT_TRUE(input.SkipSeparators());
  EXPECT_EQ(input.TakeToken(4), "1234");
  EXPECT_EQ(source.consumed(), 4U);
}

TEST(InputStreamTest, TokenEndsAtASeparatorWhichStaysUnread) {
  // The escape \001 ends before "12", so a control byte is passed over as a separator along with
  // the blank and the tab. Bytes from 0x7F up belong to the token.
  MemorySource source(" \t\00112\x7F\x80\xFF 9");
  InputStream input(source);
  ASSERT_TRUE(input.SkipSeparators());
  EXPECT_EQ(input.TakeToken(32), "12\x7F\x80\xFF");
  EXPECT_EQ(input.Next(), ' ');
}

struct DiscardCase {
  const char* input;
  const char* left;  // what follows the discarded line
};

// GoogleTest finds this overload by argument-dependent lookup; going through std::string shows
// line ends and 0x1A as escapes in a failure message.
void PrintTo(const DiscardCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.input));
}

class DiscardLineTest : public ::testing::TestWithParam<DiscardCase> {};

TEST_P(DiscardLineTest, DropsUpToAndIncludingTheLineEnd) {
  MemorySource source(GetParam().input, /*chunk=*/1);
  InputStream input(source);
  input.DiscardLine();
  EXPECT_EQ(Drain(input), GetParam().left);
}

// In "ab\r\r\ncd" the first CR is a whole line end, as no LF follows it directly, so the CR LF
// after it remains. The 0x1A stops the discard before the LF and stays in place, so the drain
// finds nothing.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, DiscardLineTest,
    ::testing::Values(DiscardCase{"ab\r\ncd", "cd"},    // CR LF is one line end
                      DiscardCase{"ab\rcd", "cd"},      // so is a CR alone
                      DiscardCase{"ab\ncd", "cd"},      // and an LF alone
                      DiscardCase{"ab\n\rcd", "\rcd"},  // LF CR is two
                      DiscardCase{"ab\r\r\ncd", "\r\ncd"},
                      DiscardCase{"ab", ""},  // the end ends it too
                      DiscardCase{"ab\r", ""}, DiscardCase{"ab\x1A\ncd", ""}));

}  // namespace
}  // namespace consoleio
