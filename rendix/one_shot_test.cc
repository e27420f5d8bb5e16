/*
 * Feeds operand text to ReadOneShot and compares either the run it returns or the exact problem
 * text and subject. The bound problem is built directly with BoundProblem, so no rate search runs
 * here, and rate lines go through RunDialogue into a memory sink whose bytes are compared.
 * Expected texts carry Windows-1252 bytes as octal escapes, which end after three digits; a hex
 * escape would also take in the "e" that follows in "au\337erhalb".
 */
#include "rendix/one_shot.h"

#include <string>

#include "consoleio/program.h"
#include "consoleio/testing/memory_streams.h"
#include "consoleio/usage.h"
#include "gtest/gtest.h"

namespace rendix {
namespace {

TEST(OneShotTest, OperandsAreCheckedAsTheDialogueChecksThem) {
  struct Case {
    const char* sum;
    const char* term;
    const char* final_value;
    const char* problem;  // empty when the operands are accepted
    // The operand as typed: "999,99" is checked as 999.99 but reported with its comma.
    const char* subject;
  };
  // A leading $ marks a hexadecimal term. $100000000 is out of range, while $FFFFFFFF counts as
  // below 1, as the 32-bit pattern of -1 would. "1.000,5" holds a point besides its comma, so it
  // is left unconverted and fails as no number. For -1e999 the range problem comes before the
  // comparison with the sum.
  const Case cases[] = {
      {"1000", "5", "1500", "", ""},
      {"1e3", "$5", "1500.", "", ""},
      {".5", "1", "1", "", ""},
      {"abc", "5", "1500", "Summe ist keine Zahl", "abc"},
      // One decimal mark per operand, a point or a comma.
      {"1000,5", "5", "1500", "", ""},
      {"1000", "5", "1500,25", "", ""},
      {",5", "1", "1,5e0", "", ""},
      {"1.000,5", "5", "1500", "Summe ist keine Zahl", "1.000,5"},
      {"1,000.5", "5", "1500", "Summe ist keine Zahl", "1,000.5"},
      {"1,0,0", "5", "1500", "Summe ist keine Zahl", "1,0,0"},
      {"1000", "5,0", "1500", "Laufzeit ist keine ganze Zahl", "5,0"},
      {"-500,5", "5", "1500", "Summe muss gr\366\337er als 0 sein", "-500,5"},
      {"1000", "5", "999,99", "Endwert muss gr\366\337er als die Summe sein",
       "999,99"},
      {"", "5", "1500", "Summe ist keine Zahl", ""},
      {"1000 ", "5", "1500", "Summe ist keine Zahl", "1000 "},
      {"0", "5", "1500", "Summe muss gr\366\337er als 0 sein", "0"},
      {"-500", "5", "1500", "Summe muss gr\366\337er als 0 sein", "-500"},
      {"1e400", "5", "1500", "Summe liegt au\337erhalb des Zahlenbereichs",
       "1e400"},
      {"1000", "2.5", "1500", "Laufzeit ist keine ganze Zahl", "2.5"},
      {"1000", "2147483648", "1500",
       "Laufzeit liegt au\337erhalb des Zahlenbereichs", "2147483648"},
      {"1000", "$100000000", "1500",
       "Laufzeit liegt au\337erhalb des Zahlenbereichs", "$100000000"},
      {"1000", "0", "1500", "Laufzeit muss mindestens 1 sein", "0"},
      {"1000", "$FFFFFFFF", "1500", "Laufzeit muss mindestens 1 sein",
       "$FFFFFFFF"},
      {"1000", "5", "1000", "Endwert muss gr\366\337er als die Summe sein",
       "1000"},
      {"1000", "5", "900", "Endwert muss gr\366\337er als die Summe sein",
       "900"},
      {"1000", "5", "zwei", "Endwert ist keine Zahl", "zwei"},
      {"1000", "5", "-1e999", "Endwert liegt au\337erhalb des Zahlenbereichs",
       "-1e999"},
      // The first value that fails is named.
      {"0", "0", "0", "Summe muss gr\366\337er als 0 sein", "0"},
  };
  for (const Case& c : cases) {
    auto check = ReadOneShot(c.sum, c.term, c.final_value);
    const std::string where =
        std::string(c.sum) + " " + c.term + " " + c.final_value;
    // The subject could not mark acceptance, since an empty sum is rejected with an empty subject.
    if (*c.problem == '\0') {
      EXPECT_TRUE(std::holds_alternative<OneShotRun>(check)) << where;
      continue;
    }
    // Ends the test on a mismatch, because the std::get below would throw.
    ASSERT_TRUE(std::holds_alternative<consoleio::Problem>(check)) << where;
    EXPECT_EQ(std::get<consoleio::Problem>(check),
              (consoleio::Problem{c.problem, c.subject}))
        << where;
  }
  // The table checks only that operands are accepted; from here on the parsed values count, with
  // $A read as 10.
  auto check = ReadOneShot("1000", "$A", "2000");
  ASSERT_TRUE(std::holds_alternative<OneShotRun>(check));
  const OneShotRun& run = std::get<OneShotRun>(check);
  EXPECT_EQ(run.inputs.investment, 1000);
  EXPECT_EQ(run.inputs.years, 10);
  EXPECT_EQ(run.inputs.expected_value, 2000);
  EXPECT_EQ(run.final_value_text, "2000");
  const auto comma = ReadOneShot("1000,50", "5", "1500,25");
  ASSERT_TRUE(std::holds_alternative<OneShotRun>(comma));
  // Exact comparison works because 1000.5 and 1500.25 are exact binary fractions.
  EXPECT_EQ(std::get<OneShotRun>(comma).inputs.investment, 1000.5);
  EXPECT_EQ(std::get<OneShotRun>(comma).inputs.expected_value, 1500.25);
  EXPECT_EQ(std::get<OneShotRun>(comma).final_value_text, "1500,25");
}

TEST(OneShotTest, BoundProblemLineInEitherEncoding) {
  EXPECT_EQ(consoleio::ProblemLine("rendix", BoundProblem("1e17"), false),
            "rendix: Endwert zu gro\337 f\374r die Zinssuche: 1e17\r\n");
  // With true as the last argument the same problem comes out in UTF-8: byte \337 becomes C3 9F,
  // and \374 becomes C3 BC.
  EXPECT_EQ(
      consoleio::ProblemLine("rendix", BoundProblem("1e17"), true),
      "rendix: Endwert zu gro\xC3\x9F f\xC3\xBCr die Zinssuche: 1e17\r\n");
}

TEST(OneShotTest, RateLineHasNoPadding) {
  struct Case {
    double percent;
    const char* line;
  };
  const Case cases[] = {{8.4, "8.4\r\n"},
                        {0, "0.0\r\n"},
                        {25.9, "25.9\r\n"},
                        {1900, "1900.0\r\n"}};
  for (const Case& c : cases) {
    consoleio::testing::MemorySource source("");
    // A fresh sink for each case, so its bytes are that case's line alone.
    consoleio::testing::MemorySink sink;
    EXPECT_EQ(consoleio::RunDialogue(source, sink, {"rendix", false},
                                     [&c](consoleio::Console& console) {
                                       WriteRateLine(console, c.percent);
                                     }),
              0);
    EXPECT_EQ(sink.bytes(), c.line);
  }
}

}  // namespace
}  // namespace rendix
