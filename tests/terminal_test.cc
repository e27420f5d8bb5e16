// Both programs at a terminal: a pseudo-terminal with the kernel's default
// line discipline, so Enter reaches the program as LF, the kernel echoes what
// is typed, and the end-of-file key ends a read with no bytes. At every
// prompt the test waits until the program is blocked reading and checks the
// screen then, so a prompt that was not flushed before the read never shows.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "consoleio/testing/report_text.h"
#include "numbrill/testing/dialogue_text.h"
#include "tests/run_terminal.h"

namespace e2e {
namespace {

struct Program {
  const char* path;
  const char* module;  // the name the failure report gives
};

const Program kNumbrill{NUMBRILL_PATH, "numbrill"};
const Program kRendix{RENDIX_PATH, "rendix"};

const std::vector<std::string> kPlainLocale = {"LANG=C"};

using consoleio::testing::IsPosition;

// A typed line as the keyboard sends it, and as the echo shows it.
std::string Enter(std::string_view line) { return std::string(line) + "\r"; }
std::string Echo(std::string_view line) { return std::string(line) + "\r\n"; }

// The screen with its control bytes made visible, for failure messages.
std::string Visible(std::string_view text) {
  std::string visible;
  for (char c : text) {
    if (c == '\r') {
      visible += "\\r";
    } else if (c == '\n') {
      visible += "\\n\n";
    } else {
      visible += c;
    }
  }
  return visible;
}

// A screen equal to `expected`, with a readable message when it is not.
::testing::AssertionResult ShowsExactly(Terminal& terminal,
                                        const std::string& expected) {
  if (terminal.WaitForPrompt(
          [&](std::string_view screen) { return screen == expected; })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "not waiting for input with the screen\n"
         << Visible(expected) << "\nbut with\n"
         << Visible(terminal.screen());
}

// One step of a dialogue: what the program writes up to its prompt, then
// the line the user types there.
struct Exchange {
  std::string written;
  std::string typed;
};

// Goes through `exchanges`; at every prompt the screen must be exactly what
// was written and echoed so far. Returns the screen expected at the end.
std::string Converse(Terminal& terminal,
                     const std::vector<Exchange>& exchanges) {
  std::string expected;
  for (const Exchange& exchange : exchanges) {
    expected += OnScreen(exchange.written);
    EXPECT_TRUE(ShowsExactly(terminal, expected));
    terminal.Type(Enter(exchange.typed));
    expected += Echo(exchange.typed);
  }
  return expected;
}

TEST(TerminalTest, WholeRendixRunTypedWithEnter) {
  Terminal terminal(kRendix.path, kPlainLocale);
  const std::string expected = Converse(
      terminal, {{"Programm zur Berechnung des internen Zinsfusses einer "
                  "Investition\r\n" +
                      std::string(65, '-') + "\r\nInvestitionssumme: ",
                  "0"},
                 {"Investitionssumme: ", "1000"},
                 {"Laufzeit: ", "5"},
                 {"Erwarteter Endwert nach 5 Jahren: ", "900"},
                 {"Erwarteter Endwert nach 5 Jahren: ", "1500"},
                 {"Interner Zins der Investition:   8.4 Prozent\r\n", ""}});
  EXPECT_EQ(terminal.WaitForExit(), 0);
  EXPECT_EQ(Visible(terminal.screen()), Visible(expected));
}

// A task as its prompt shows it: "x op y = ".
struct Task {
  int x = 0;
  std::string op;
  int y = 0;

  int Result() const {
    if (op == "+") return x + y;
    if (op == "-") return x - y;
    if (op == "*") return x * y;
    return x / y;  // div truncates toward zero, as C++ does
  }
  std::string Word() const {
    if (op == "+") return "Addition";
    if (op == "-") return "Subtraktion";
    if (op == "*") return "Multiplikation";
    return "(Ganzzahl-) Division";
  }
  std::string Prompt() const {
    return std::to_string(x) + " " + op + " " + std::to_string(y) + " = ";
  }
};

// The task of the prompt on the screen's last line.
Task TaskOnScreen(const std::string& screen) {
  std::istringstream line(screen.substr(screen.rfind('\n') + 1));
  Task task;
  line >> task.x >> task.op >> task.y;
  return task;
}

TEST(TerminalTest, WholeNumbrillRunTypedWithEnter) {
  Terminal terminal(kNumbrill.path, kPlainLocale);
  std::string expected = Converse(
      terminal,
      {{numbrill::testing::kMenu + numbrill::testing::kPrompt, "5"},
       {numbrill::testing::kRepeat + numbrill::testing::kPrompt, "3"}});
  expected += OnScreen("\r\n");
  // The tasks are drawn at random: each is read off its prompt, and every
  // other one is answered wrongly.
  for (int n = 1; n <= 10; ++n) {
    ASSERT_TRUE(terminal.WaitForPrompt([&](std::string_view screen) {
      return screen.ends_with(" = ") && screen.starts_with(expected);
    })) << Visible(terminal.screen());
    const Task task = TaskOnScreen(terminal.screen());
    EXPECT_TRUE(terminal.screen().ends_with(
        OnScreen("Aufgabe " + std::to_string(n) + ": " + task.Word() + "\r\n" +
                 task.Prompt())))
        << Visible(terminal.screen());
    const bool right = n % 2 == 1;
    const std::string answer = std::to_string(task.Result() + (right ? 0 : 1));
    terminal.Type(Enter(answer));
    expected =
        terminal.screen() + Echo(answer) +
        OnScreen(right ? "Richtig!\r\n"
                       : "Leider falsch!\r\nRichtig waere: " + task.Prompt() +
                             std::to_string(task.Result()) + "\r\n");
  }
  EXPECT_TRUE(terminal.WaitForPrompt([&](std::string_view screen) {
    return screen.starts_with(expected) &&
           screen.ends_with(OnScreen(
               "\r\n\r\nVon 10 Aufgaben haben Sie 5 richtig beantwortet.\r\n"));
  })) << Visible(terminal.screen());
  terminal.Type(Enter(""));
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

// The end-of-file key at a prompt that only a valid value can leave.
struct EndOfFileCase {
  const char* name;
  Program program;
  std::vector<std::string> accepted;  // lines typed before
  std::string prompt;
};

// Cases show by name in test lists and failures.
void PrintTo(const EndOfFileCase& c, std::ostream* os) { *os << c.name; }

class EndOfFileTest : public ::testing::TestWithParam<EndOfFileCase> {};

TEST_P(EndOfFileTest, EndsTheProgramWithTheReport) {
  const EndOfFileCase& c = GetParam();
  Terminal terminal(c.program.path, kPlainLocale);
  for (const std::string& line : c.accepted) {
    ASSERT_TRUE(terminal.WaitForPrompt([](std::string_view screen) {
      return screen.ends_with(": ");
    })) << Visible(terminal.screen());
    terminal.Type(Enter(line));
  }
  ASSERT_TRUE(terminal.WaitForPrompt(c.prompt)) << Visible(terminal.screen());
  const std::size_t prompt_end = terminal.screen().size();
  terminal.Type(std::string(1, terminal.EndOfFileKey()));
  EXPECT_EQ(terminal.WaitForExit(), 1) << Visible(terminal.screen());
  // The report stands right after the prompt; the key echoes nothing.
  const std::string head = consoleio::testing::ReportHead(
      consoleio::testing::kInOutError, c.program.module);
  const std::string tail = OnScreen(consoleio::testing::ReportTail(
      consoleio::testing::kReadPastEndMessage.windows_1252));
  const std::string shown = terminal.screen().substr(prompt_end);
  EXPECT_TRUE(shown.size() == head.size() + 8 + tail.size() &&
              shown.starts_with(head) && shown.ends_with(tail) &&
              IsPosition(shown.substr(head.size(), 8)))
      << Visible(terminal.screen());
}

INSTANTIATE_TEST_SUITE_P(
    ValidityLoops, EndOfFileTest,
    ::testing::Values(
        EndOfFileCase{"NumbrillLevel", kNumbrill, {}, "Schwierigkeitsgrad: "},
        EndOfFileCase{
            "NumbrillLevelAgain", kNumbrill, {"0"}, "Schwierigkeitsgrad: "},
        EndOfFileCase{"RendixSum", kRendix, {}, "Investitionssumme: "},
        EndOfFileCase{
            "RendixSumAgain", kRendix, {"-500"}, "Investitionssumme: "},
        EndOfFileCase{"RendixTerm", kRendix, {"1000"}, "Laufzeit: "},
        EndOfFileCase{"RendixFinalValue",
                      kRendix,
                      {"1000", "5", "1000"},
                      "Erwarteter Endwert nach 5 Jahren: "}),
    [](const auto& info) { return std::string(info.param.name); });

// The failure report's message as the locale environment asks for it.
struct EncodingCase {
  const char* name;
  Program program;
  std::vector<std::string> environment;
  std::vector<std::string> typed;  // the last one fails
  std::string message_line;        // as the program writes it
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class ReportEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ReportEncodingTest, WritesTheMessageInTheLocalesCharacterSet) {
  const EncodingCase& c = GetParam();
  Terminal terminal(c.program.path, c.environment);
  for (const std::string& line : c.typed) {
    ASSERT_TRUE(terminal.WaitForPrompt([](std::string_view screen) {
      return screen.ends_with(": ");
    })) << Visible(terminal.screen());
    terminal.Type(Enter(line));
  }
  EXPECT_EQ(terminal.WaitForExit(), 1);
  const std::string& screen = terminal.screen();
  EXPECT_TRUE(screen.ends_with(".\r\n" + OnScreen(c.message_line + "\r\n")))
      << Visible(screen);
}

using consoleio::testing::Encoding;
using consoleio::testing::kNoNumberMessage;
using consoleio::testing::kOverflowMessage;
using consoleio::testing::MessageLine;

const std::string kNoNumberUtf8 =
    MessageLine(kNoNumberMessage.In(Encoding::kUtf8));
const std::string kNoNumberWindows1252 =
    MessageLine(kNoNumberMessage.In(Encoding::kWindows1252));
const std::string kOverflowUtf8 =
    MessageLine(kOverflowMessage.In(Encoding::kUtf8));
const std::string kOverflowWindows1252 =
    MessageLine(kOverflowMessage.In(Encoding::kWindows1252));

INSTANTIATE_TEST_SUITE_P(
    Locales, ReportEncodingTest,
    ::testing::Values(
        EncodingCase{"Utf8Lang",
                     kNumbrill,
                     {"LANG=de_DE.UTF-8"},
                     {"zwei"},
                     kNoNumberUtf8},
        EncodingCase{
            "PlainLang", kNumbrill, {"LANG=C"}, {"zwei"}, kNoNumberWindows1252},
        EncodingCase{"NoLocale", kNumbrill, {}, {"zwei"}, kNoNumberWindows1252},
        EncodingCase{"Utf8LcCtype",
                     kRendix,
                     {"LANG=C", "LC_CTYPE=de_DE.utf8"},
                     {"1e400"},
                     kOverflowUtf8},
        EncodingCase{"PlainLcAllOverLang",
                     kRendix,
                     {"LC_ALL=C", "LANG=de_DE.UTF-8"},
                     {"1e400"},
                     kOverflowWindows1252},
        EncodingCase{"Utf8LcAllOverLang",
                     kRendix,
                     {"LC_ALL=de_DE.UTF-8", "LANG=C"},
                     {"1000", "2,5"},
                     kNoNumberUtf8}),
    [](const auto& info) { return std::string(info.param.name); });

// A usage error on standard error follows the report's rule: UTF-8 at a
// terminal whose locale is UTF-8, else Windows-1252.
TEST(UsageErrorEncodingTest, WritesTheProblemInTheLocalesCharacterSet) {
  const struct {
    std::vector<std::string> environment;
    std::string line;
  } cases[] = {
      {{"LANG=de_DE.UTF-8"}, "numbrill: \303\274berz\303\244hliger Operand: x"},
      {{"LANG=C"}, "numbrill: \374berz\344hliger Operand: x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment.front());
    Terminal terminal(kNumbrill.path, c.environment, {"x"});
    EXPECT_EQ(terminal.WaitForExit(), 2);
    EXPECT_EQ(
        terminal.screen(),
        OnScreen(c.line + "\r\nWeitere Informationen: numbrill --help\r\n"))
        << Visible(terminal.screen());
  }
}

// rendix's own line for a final value beyond the search's bound, exit code
// 1, follows the same rule.
TEST(UsageErrorEncodingTest, RendixBoundLineInTheLocalesCharacterSet) {
  const struct {
    std::vector<std::string> environment;
    std::string line;
  } cases[] = {
      {{"LANG=de_DE.UTF-8"},
       "rendix: Endwert zu gro\303\237 f\303\274r die Zinssuche: 1e17"},
      {{"LANG=C"}, "rendix: Endwert zu gro\337 f\374r die Zinssuche: 1e17"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment.front());
    Terminal terminal(kRendix.path, c.environment, {"1", "1", "1e17"});
    EXPECT_EQ(terminal.WaitForExit(), 1);
    EXPECT_EQ(terminal.screen(), OnScreen(c.line + "\r\n"))
        << Visible(terminal.screen());
  }
}

}  // namespace
}  // namespace e2e
