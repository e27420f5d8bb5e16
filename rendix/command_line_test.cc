/*
 * Checks what ParseCommandLine makes of argument lists: settings for a run, a text to print, or a
 * usage error. Parse flattens these outcomes into a Result, with ModeOf naming the run, so that
 * one table can compare mode and text row by row. The tests that look inside a run's settings take
 * the parsed variant apart themselves, and the last one scans the help text byte by byte.
 */
#include "rendix/command_line.h"

#include <string>
#include <string_view>
#include <vector>

#include "consoleio/version.h"
#include "gtest/gtest.h"

namespace rendix {
namespace {

// The runs, as the table names them.
enum class RunMode { kNone, kDialogue, kOneShot, kTable };

// What a command line came to, in a form a table can hold.
struct Result {
  RunMode mode = RunMode::kNone;
  std::string early;  // the help as "help", the version, or the usage error
};

// Whatever is neither a dialogue nor a one-shot run counts as the table, so a further alternative
// in CalculatorSettings would show up as kTable without a compile error.
RunMode ModeOf(const CalculatorSettings& settings) {
  if (std::holds_alternative<DialogueRun>(settings)) return RunMode::kDialogue;
  if (std::holds_alternative<OneShotRun>(settings)) return RunMode::kOneShot;
  return RunMode::kTable;
}

Result Parse(std::vector<std::string_view> arguments) {
  auto parsed = ParseCommandLine(arguments);
  if (const auto* settings = std::get_if<CalculatorSettings>(&parsed)) {
    return {ModeOf(*settings), ""};
  }
  if (const auto* text = std::get_if<consoleio::OutputText>(&parsed)) {
    // The help shrinks to one word so that rows need not repeat it; any other text passes through
    // whole, which is what the version rows compare.
    return {RunMode::kNone, text->text == HelpText() ? "help" : text->text};
  }
  const auto& error = std::get<consoleio::Problem>(parsed);
  // A text "a" with the subject "b" reads "a: b"; without a subject the text stands alone, and the
  // empty optional is not dereferenced.
  return {RunMode::kNone,
          error.text + (error.subject ? ": " + *error.subject : "")};
}

TEST(CommandLineTest, Table) {
  struct Case {
    std::vector<std::string_view> arguments;
    RunMode mode;
    std::string early;
  };
  // The line end belongs to the expected text; taking the number from kVersion keeps the rows
  // valid when the version changes.
  const std::string version =
      "rendix " + std::string(consoleio::kVersion) + "\r\n";
  // The octal escapes are Windows-1252 bytes. They end after three digits, whereas a hexadecimal
  // escape at the start of "\374berz" would also swallow the b and the e.
  const Case cases[] = {
      {{}, RunMode::kDialogue, ""},
      {{"1000", "5", "1500"}, RunMode::kOneShot, ""},
      {{"--", "1000", "5", "1500"}, RunMode::kOneShot, ""},
      {{"-t"}, RunMode::kTable, ""},
      {{"--tabelle"}, RunMode::kTable, ""},
      {{"-t", "-t"}, RunMode::kTable, ""},
      {{"-h"}, RunMode::kNone, "help"},
      {{"--help"}, RunMode::kNone, "help"},
      {{"-t", "--help"}, RunMode::kNone, "help"},
      {{"1000", "--help"}, RunMode::kNone, "help"},
      {{"-V"}, RunMode::kNone, version},
      {{"--version"}, RunMode::kNone, version},
      {{"-th"}, RunMode::kNone, "help"},
      // Usage errors.
      {{"-x"}, RunMode::kNone, "unbekannte Option: -x"},
      {{"--tabele"}, RunMode::kNone, "unbekannte Option: --tabele"},
      {{"--tabelle=ja"},
       RunMode::kNone,
       "Option nimmt keinen Wert an: --tabelle=ja"},
      {{"-t", "1000"}, RunMode::kNone, "\374berz\344hliger Operand: 1000"},
      {{"1", "2", "3", "4"}, RunMode::kNone, "\374berz\344hliger Operand: 4"},
      {{"1000"},
       RunMode::kNone,
       "zu wenige Operanden, erwartet: SUMME LAUFZEIT ENDWERT"},
      {{"1000", "5"},
       RunMode::kNone,
       "zu wenige Operanden, erwartet: SUMME LAUFZEIT ENDWERT"},
      {{"1000", "0", "1500"},
       RunMode::kNone,
       "Laufzeit muss mindestens 1 sein: 0"},
      {{"--", "-500", "5", "1500"},
       RunMode::kNone,
       "Summe muss gr\366\337er als 0 sein: -500"},
      // A negative number is an operand, with or without "--".
      {{"-500", "5", "1500"},
       RunMode::kNone,
       "Summe muss gr\366\337er als 0 sein: -500"},
      {{"1000", "-.5", "1500"},
       RunMode::kNone,
       "Laufzeit ist keine ganze Zahl: -.5"},
      {{"-t", "-1"}, RunMode::kNone, "\374berz\344hliger Operand: -1"},
      {{"1000,50", "5", "1500"}, RunMode::kOneShot, ""},
      // --help and --version win over a bad or surplus operand, once the
      // command line can be read.
      {{"1", "2", "3", "4", "--help"}, RunMode::kNone, "help"},
      {{"-t", "1000", "-h"}, RunMode::kNone, "help"},
      {{"1000", "0", "1500", "-V"}, RunMode::kNone, version},
      {{"--help", "-x"}, RunMode::kNone, "unbekannte Option: -x"},
      {{"--help=1"}, RunMode::kNone, "Option nimmt keinen Wert an: --help=1"},
      {{"1000", "5", "900"},
       RunMode::kNone,
       "Endwert muss gr\366\337er als die Summe sein: 900"},
  };
  for (const Case& c : cases) {
    // Joins the arguments so that a failure names its row; the row without arguments prints as
    // nothing.
    std::string where;
    for (std::string_view argument : c.arguments)
      where += std::string(argument) + " ";
    Result result = Parse(c.arguments);
    EXPECT_EQ(result.mode, c.mode) << where;
    EXPECT_EQ(result.early, c.early) << where;
  }
}

// -g makes the dialogue patient; the one-shot run and the table take it and
// ask nothing, so it changes nothing there.
TEST(CommandLineTest, PatienceIsForTheDialogue) {
  const struct {
    std::vector<std::string_view> arguments;
    RunMode mode;
    bool patient;
  } cases[] = {
      {{}, RunMode::kDialogue, false},
      {{"-g"}, RunMode::kDialogue, true},
      {{"--geduldig"}, RunMode::kDialogue, true},
      {{"-g", "-g"}, RunMode::kDialogue, true},
      {{"-g", "1000", "5", "1500"}, RunMode::kOneShot, false},
      {{"-gt"}, RunMode::kTable, false},
  };
  for (const auto& c : cases) {
    auto parsed = ParseCommandLine(c.arguments);
    const auto* settings = std::get_if<CalculatorSettings>(&parsed);
    // Must be an assertion, as the next line dereferences the pointer.
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(ModeOf(*settings), c.mode);
    // Patience is compared for a dialogue only; the false in the other rows is a filler.
    if (const auto* run = std::get_if<DialogueRun>(settings)) {
      EXPECT_EQ(run->patient, c.patient);
    }
  }
  EXPECT_EQ(Parse({"--geduldig=1"}).early,
            "Option nimmt keinen Wert an: --geduldig=1");
}

// Operands come in other notations too: 1e3 is expected as 1000 and $A, a hexadecimal digit, as
// 10. The final value's text is kept beside its number.
TEST(CommandLineTest, OneShotCarriesTheValues) {
  auto parsed =
      ParseCommandLine(std::vector<std::string_view>{"1e3", "$A", "2000"});
  const auto& run = std::get<OneShotRun>(std::get<CalculatorSettings>(parsed));
  EXPECT_EQ(run.inputs.investment, 1000);
  EXPECT_EQ(run.inputs.years, 10);
  EXPECT_EQ(run.inputs.expected_value, 2000);
  EXPECT_EQ(run.final_value_text, "2000");
}

TEST(CommandLineTest, HelpNamesEveryOption) {
  const std::string help = HelpText();
  for (std::string_view name : {"-t, --tabelle", "-g, --geduldig", "-h, --help",
                                "-V, --version", "SUMME LAUFZEIT ENDWERT"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
  // CR LF lines within 80 columns, of printable ASCII but for the German
  // letters in Windows-1252, one byte and one column each.
  constexpr std::string_view kGermanLetters = "\344\366\374\304\326\334\337";
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < help.size(); ++i) {
    const char c = help[i];
    // Where char is signed the German letters are negative, where it is unsigned they exceed 0x7F,
    // so either way they need the lookup.
    EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F) ||
                kGermanLetters.find(c) != std::string_view::npos)
        << i;
    if (help[i] == '\n') {
      EXPECT_EQ(help[i - 1], '\r');
      // The count at the line feed includes the carriage return, so 80 allows 79 characters of
      // text: for "ab" CR LF it is 3.
      EXPECT_LE(i - line_start, 80U);
      line_start = i + 1;
    }
  }
}

}  // namespace
}  // namespace rendix
