/*
 * Checks the texts and exit codes with which a program ends when its command line leads to no
 * dialogue. A table pins usage errors byte by byte in both encodings, the joined-text tests
 * compare tables joined at compile time with their written-out form, and the WriteEarlyExit tests
 * pass MemorySink objects in place of the process's streams, two of them set up with an error. The
 * sinks are local to a test or a loop pass, so no bytes carry over.
 */
#include "consoleio/usage.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>

#include "consoleio/testing/memory_streams.h"
#include "consoleio/version.h"

namespace consoleio {
namespace {

using testing::MemorySink;

// The umlauts are Windows-1252 bytes in octal, which ends after three digits; a hex escape for the
// first would take the "be" behind it as further digits.
const Problem kSurplus{"\374berz\344hliger Operand", "x"};

// `utf8` is passed on as utf8_problem, so it may change the bytes of the problem but not those of
// the subject.
struct TextCase {
  Problem error;
  bool utf8;
  std::string text;
};

// The byte \374 (0xFC) is U+00FC, which UTF-8 splits into 0xC0 | 3 and 0x80 | 0x3C, hence \303\274
// in the converted row.
const TextCase kTexts[] = {
    {{"Stufe muss 1, 2 oder 3 sein", "4"},
     false,
     "numbrill: Stufe muss 1, 2 oder 3 sein: 4\r\n"
     "Weitere Informationen: numbrill --help\r\n"},
    {kSurplus, false,
     "numbrill: \374berz\344hliger Operand: x\r\n"
     "Weitere Informationen: numbrill --help\r\n"},
    {kSurplus, true,
     "numbrill: \303\274berz\303\244hliger Operand: x\r\n"
     "Weitere Informationen: numbrill --help\r\n"},
    // What the user typed is shown as typed, in either encoding.
    {{"unbekannte Option", "--st\303\274fe"},
     true,
     "numbrill: unbekannte Option: --st\303\274fe\r\n"
     "Weitere Informationen: numbrill --help\r\n"},
    {{"unbekannte Option", "--st\303\274fe"},
     false,
     "numbrill: unbekannte Option: --st\303\274fe\r\n"
     "Weitere Informationen: numbrill --help\r\n"},
    // An empty subject is still shown after its colon; none is not.
    {{"Stufe muss 1, 2 oder 3 sein", ""},
     false,
     "numbrill: Stufe muss 1, 2 oder 3 sein: \r\n"
     "Weitere Informationen: numbrill --help\r\n"},
    {{"Zahl 0 passt nicht zur Division", std::nullopt},
     false,
     "numbrill: Zahl 0 passt nicht zur Division\r\n"
     "Weitere Informationen: numbrill --help\r\n"},
};

TEST(UsageErrorTextTest, WritesTwoLines) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UsageErrorText("numbrill", c.error, c.utf8), c.text);
  }
}

// JoinedText takes its table as a reference template argument, which needs static storage, and
// constexpr lets the joining read the lines while compiling.
constexpr std::string_view kSomeLines[] = {"Aufruf: x", "", "  -h"};
// A std::array, because a built-in array cannot have zero elements.
constexpr std::array<std::string_view, 0> kNoLines{};
constexpr std::string_view kHighLines[] = {"Aufruf: x", "", "  -h \374"};

TEST(JoinedTextTest, EndsEveryLineWithCrLf) {
  // The empty line still adds its CR LF: 11, 2 and 6 bytes make 19.
  EXPECT_EQ(JoinedText<kSomeLines>(), "Aufruf: x\r\n\r\n  -h\r\n");
  EXPECT_EQ(JoinedText<kNoLines>(), "");
}

TEST(JoinedTextTest, KeepsBytesAboveAscii) {
  // Joining copies \374 as the single byte it is; conversion to UTF-8 is left to WriteEarlyExit.
  EXPECT_EQ(JoinedText<kHighLines>(), "Aufruf: x\r\n\r\n  -h \374\r\n");
}

TEST(VersionTextTest, NamesProgramAndVersion) {
  EXPECT_EQ(VersionText("rendix"), "rendix " + std::string(kVersion) + "\r\n");
  // Both sides above use kVersion, so an empty version would pass unnoticed without this check.
  EXPECT_FALSE(kVersion.empty());
}

TEST(WriteEarlyExitTest, TextGoesToStandardOutput) {
  MemorySink output;
  MemorySink error;
  EXPECT_EQ(
      WriteEarlyExit(OutputText{"Hilfe\r\n"}, "numbrill", output, error, {}),
      0);
  EXPECT_EQ(output.bytes(), "Hilfe\r\n");
  EXPECT_EQ(error.bytes(), "");
}

TEST(WriteEarlyExitTest, UsageErrorGoesToStandardError) {
  MemorySink output;
  MemorySink error;
  EXPECT_EQ(WriteEarlyExit(kSurplus, "rendix", output, error,
                           {.utf8_text = false, .utf8_problem = true}),
            kUsageExitCode);
  EXPECT_EQ(output.bytes(), "");
  // The expected text comes from UsageErrorText, whose bytes kTexts pins; what counts here is the
  // stream and the flag passed on.
  EXPECT_EQ(error.bytes(), UsageErrorText("rendix", kSurplus, true));
}

// The help's umlauts follow its own flag, the problem's follow theirs.
TEST(WriteEarlyExitTest, EachTextTakesItsOwnEncoding) {
  const struct {
    EarlyExitEncoding encoding;
    std::string output;
    std::string problem;
  } cases[] = {
      {{}, "L\366sung\r\n", "\374berz\344hliger Operand"},
      {{.utf8_text = true, .utf8_problem = false},
       "L\303\266sung\r\n",
       "\374berz\344hliger Operand"},
      {{.utf8_text = false, .utf8_problem = true},
       "L\366sung\r\n",
       "\303\274berz\303\244hliger Operand"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    MemorySink output;
    MemorySink error;
    EXPECT_EQ(WriteEarlyExit(OutputText{"L\366sung\r\n"}, "numbrill", output,
                             error, c.encoding),
              0);
    EXPECT_EQ(output.bytes(), c.output);
    MemorySink unused;
    MemorySink problem;
    EXPECT_EQ(WriteEarlyExit(kSurplus, "numbrill", unused, problem, c.encoding),
              kUsageExitCode);
    // Only the start is compared, as the line pointing to --help follows; the CR LF makes sure
    // that the problem line ends there.
    EXPECT_TRUE(
        problem.bytes().starts_with("numbrill: " + c.problem + ": x\r\n"))
        << problem.bytes();
  }
}

// `numbrill --help > /dev/full` must not claim success.
TEST(WriteEarlyExitTest, RefusedTextFails) {
  // A write error makes WriteAll return false, which turns the exit code from 0 into 1.
  MemorySink output(SinkKind::kRegularFile, 0, ENOSPC);
  MemorySink error;
  EXPECT_EQ(
      WriteEarlyExit(OutputText{"Hilfe\r\n"}, "numbrill", output, error, {}),
      1);
}

TEST(WriteEarlyExitTest, RefusedUsageErrorKeepsItsCode) {
  MemorySink output;
  MemorySink error(SinkKind::kStream, 0, EPIPE);
  EXPECT_EQ(WriteEarlyExit(kSurplus, "numbrill", output, error, {}),
            kUsageExitCode);
}

}  // namespace
}  // namespace consoleio
