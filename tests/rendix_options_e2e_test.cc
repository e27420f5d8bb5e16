// rendix run with arguments, as a script runs it: one rate from three
// operands, a table from standard input, help, version and usage errors.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "rendix/testing/dialogue_text.h"
#include "tests/run_binary.h"

namespace {

using rendix::testing::FinalValuePrompt;
using rendix::testing::kAmountWanted;
using rendix::testing::kHeader;
using rendix::testing::kSumPrompt;
using rendix::testing::kTermPrompt;
using rendix::testing::kTermWanted;
using rendix::testing::ResultLine;

e2e::Outcome RunRendix(const std::vector<std::string>& arguments,
                       const std::string& input = "",
                       e2e::OutputKind output = e2e::OutputKind::kPipe) {
  e2e::RunOptions options;
  options.output = output;
  return e2e::RunCommand(RENDIX_PATH, arguments, input, options);
}

std::string UsageError(const std::string& problem) {
  return "rendix: " + problem + "\r\nWeitere Informationen: rendix --help\r\n";
}

TEST(RendixOptionsEndToEnd, OneRateFromTheOperands) {
  struct Case {
    std::vector<std::string> arguments;
    std::string output;
    std::string error;
    int exit_code;
  };
  const Case cases[] = {
      {{"1000", "5", "1500"}, "8.4\r\n", "", 0},
      {{"1500", "1", "1734.75"}, "15.6\r\n", "", 0},
      {{"1", "1", "20"}, "1900.0\r\n", "", 0},
      {{"1000", "1", "1000.4"}, "0.0\r\n", "", 0},
      {{"--", "1e3", "$A", "2e3"}, "7.2\r\n", "", 0},
      {{"1000", "0", "1500"},
       "",
       UsageError("Laufzeit muss mindestens 1 sein: 0"),
       2},
      {{"--", "-500", "5", "1500"},
       "",
       UsageError("Summe muss gr\366\337er als 0 sein: -500"),
       2},
      {{"1000", "5", "1000"},
       "",
       UsageError("Endwert muss gr\366\337er als die Summe sein: 1000"),
       2},
      {{"1000", "2.5", "1500"},
       "",
       UsageError("Laufzeit ist keine ganze Zahl: 2.5"),
       2},
      // A decimal comma, as German users type it; one mark per operand.
      {{"1000,50", "5", "1500,00"}, "8.4\r\n", "", 0},
      {{"1.000,50", "5", "1500"},
       "",
       UsageError("Summe ist keine Zahl: 1.000,50"),
       2},
      // A negative number is an operand, not an option.
      {{"-500", "5", "1500"},
       "",
       UsageError("Summe muss gr\366\337er als 0 sein: -500"),
       2},
      {{"1000", "5"},
       "",
       UsageError("zu wenige Operanden, erwartet: SUMME LAUFZEIT ENDWERT"),
       2},
      {{"1000", "5", "1500", "7"},
       "",
       UsageError("\374berz\344hliger Operand: 7"),
       2},
      // Beyond the search's 64-bit bound: a failure of the run.
      {{"1", "1", "1e17"},
       "",
       "rendix: Endwert zu gro\337 f\374r die Zinssuche: 1e17\r\n",
       1},
  };
  for (const Case& c : cases) {
    const e2e::Outcome outcome = RunRendix(c.arguments);
    const std::string where = c.arguments[0] + " " + c.arguments[1];
    EXPECT_EQ(outcome.output, c.output) << where;
    EXPECT_EQ(outcome.error, c.error) << where;
    EXPECT_EQ(outcome.exit_code, c.exit_code) << where;
  }
}

TEST(RendixOptionsEndToEnd, HelpVersionAndUsageErrors) {
  for (const char* help : {"-h", "--help"}) {
    const e2e::Outcome outcome = RunRendix({help});
    EXPECT_TRUE(outcome.output.starts_with("Aufruf: rendix [OPTION]..."));
    EXPECT_NE(outcome.output.find("  -t, --tabelle "), std::string::npos);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.exit_code, 0);
  }
  for (const char* version : {"-V", "--version"}) {
    const e2e::Outcome outcome = RunRendix({version});
    EXPECT_TRUE(outcome.output.starts_with("rendix 1."));
    EXPECT_TRUE(outcome.output.ends_with("\r\n"));
    EXPECT_EQ(outcome.exit_code, 0);
  }
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  const Case cases[] = {
      {{"-x"}, "unbekannte Option: -x"},
      {{"--tabelle=ja"}, "Option nimmt keinen Wert an: --tabelle=ja"},
      {{"-t", "1000"}, "\374berz\344hliger Operand: 1000"},
  };
  for (const Case& c : cases) {
    // Nothing is read or written before the usage error.
    const e2e::Outcome outcome = RunRendix(c.arguments, "1000;5;1500\n");
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.error, UsageError(c.problem));
    EXPECT_EQ(outcome.exit_code, 2);
  }
}

// -g forgives a typo in the dialogue, and nothing else changes: the
// designed texts around it, the end of input and an amount beyond the
// double range end the run as they do without it.
TEST(RendixOptionsEndToEnd, APatientDialogueAsksAgain) {
  const std::string header = kHeader;
  const std::string amount = kAmountWanted;
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    std::string output_start;
    int exit_code;
  } cases[] = {
      {{"-g"},
       "1000,50\r\n1000\r\n5 Jahre\r\nfuenf\r\n1500\r\n\r\n",
       header + kSumPrompt + amount + kSumPrompt + kTermPrompt +
           FinalValuePrompt(5) + amount + FinalValuePrompt(5) +
           ResultLine("  8.4"),
       0},
      {{"--geduldig"},
       "1000\r\nzehn\r\n10\r\n2000\r\n",
       header + kSumPrompt + kTermPrompt + kTermWanted + kTermPrompt +
           FinalValuePrompt(10) + ResultLine("  7.2"),
       0},
      {{"-g"},
       "x\r\n",
       header + kSumPrompt + amount + kSumPrompt +
           "Exception EInOutError in Modul ",
       1},
      {{"-g"},
       "1e400\r\n",
       header + kSumPrompt + "Exception EOverflow in Modul ",
       1},
      {{}, "x\r\n", header + kSumPrompt + "Exception EInOutError in Modul ", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const e2e::Outcome outcome = RunRendix(c.arguments, c.input);
    EXPECT_TRUE(outcome.output.starts_with(c.output_start)) << outcome.output;
    EXPECT_EQ(outcome.exit_code, c.exit_code);
    EXPECT_EQ(outcome.error, "");
  }
}

TEST(RendixOptionsEndToEnd, TableInBothDialects) {
  const std::string input =
      "Summe;Laufzeit;Endwert\r\n"
      "1000;5;1500\r\n"
      "1000,5;10;2001,00\r\n"
      "1000;0;1500\r\n"
      "250\t4\t500\n"
      "1500 1 1734.75\n"
      "1000 5\n";
  const std::string expected =
      "Summe;Laufzeit;Endwert;Zins\r\n"
      "1000;5;1500;8,4\r\n"
      "1000,5;10;2001,00;7,2\r\n"
      "1000;0;1500;ungueltig: Laufzeit\r\n"
      "250\t4\t500\t18.9\r\n"
      "1500 1 1734.75 15.6\r\n"
      "1000 5 ungueltig: zu wenige Felder\r\n";
  for (const char* option : {"-t", "--tabelle"}) {
    for (e2e::OutputKind output :
         {e2e::OutputKind::kPipe, e2e::OutputKind::kRegularFile}) {
      const e2e::Outcome outcome = RunRendix({option}, input, output);
      EXPECT_EQ(outcome.output, expected);
      EXPECT_EQ(outcome.error, "");
      EXPECT_EQ(outcome.exit_code, 1);
    }
  }
  const e2e::Outcome valid = RunRendix({"-t"}, "1000;5;1500\n1000 1 1050");
  EXPECT_EQ(valid.output, "1000;5;1500;8,4\r\n1000 1 1050 5.0\r\n");
  EXPECT_EQ(valid.exit_code, 0);
}

// A million rows through a pipe cost no more memory than a thousand. Most
// rows are invalid, so that the test spends its time on the streaming. The
// child's peak counts the pages it shares with the test before it starts
// rendix, so both runs start with the same input held by the test.
TEST(RendixOptionsEndToEnd, TableMemoryIsFlatInTheRows) {
  const auto row = [](int i) -> std::pair<const char*, const char*> {
    if (i % 100 == 0) return {"1000;5;1500\n", "1000;5;1500;8,4\r\n"};
    if (i % 100 == 1) return {"1000;0;1\n", "1000;0;1;ungueltig: Laufzeit\r\n"};
    return {"x\n", "x ungueltig: zu wenige Felder\r\n"};
  };
  constexpr int kSmall = 1000;
  constexpr int kBig = 1000000;
  std::string small_input;
  std::string big_input;
  for (int i = 0; i < kBig; ++i) {
    if (i < kSmall) small_input += row(i).first;
    big_input += row(i).first;
  }
  const e2e::Outcome small =
      RunRendix({"-t"}, small_input, e2e::OutputKind::kRegularFile);
  const e2e::Outcome big =
      RunRendix({"-t"}, big_input, e2e::OutputKind::kRegularFile);
  EXPECT_EQ(small.exit_code, 1);
  EXPECT_EQ(big.exit_code, 1);
  EXPECT_LT(big.max_rss_kib, small.max_rss_kib + 4L * 1024);
  std::size_t at = 0;
  for (int i = 0; i < kBig; ++i) {
    const std::string_view expected = row(i).second;
    ASSERT_EQ(big.output.compare(at, expected.size(), expected), 0)
        << "row " << i;
    at += expected.size();
  }
  EXPECT_EQ(at, big.output.size());
}

}  // namespace
