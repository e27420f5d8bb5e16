#include "consoleio/options.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace consoleio {
namespace {

// A table like a program's: flags, options with values, one long-only and
// one short-only option.
constexpr KnownOption kKnown[] = {
    {'h', "help", false},         // 0
    {'w', "wiederholen", false},  // 1
    {'z', "zeit", false},         // 2
    {'s', "stufe", true},         // 3
    {'n', "aufgaben", true},      // 4
    {'\0', "startwert", true},    // 5
    {'q', "", false},             // 6
};
constexpr std::size_t kMaxOperands = 2;

// An expected option: its index in kKnown and its value.
struct Use {
  std::size_t option;
  std::string value;
};

struct GoodCase {
  std::vector<std::string_view> arguments;
  std::vector<Use> options;
  std::vector<std::string> operands;
};

const GoodCase kGoodCases[] = {
    {{}, {}, {}},
    {{"-w"}, {{1, ""}}, {}},
    {{"--wiederholen"}, {{1, ""}}, {}},
    {{"-wz"}, {{1, ""}, {2, ""}}, {}},
    {{"-w", "-z"}, {{1, ""}, {2, ""}}, {}},
    {{"-s3"}, {{3, "3"}}, {}},
    {{"-s", "3"}, {{3, "3"}}, {}},
    {{"-ws3"}, {{1, ""}, {3, "3"}}, {}},
    {{"-wzs", "3"}, {{1, ""}, {2, ""}, {3, "3"}}, {}},
    // The value after -s is the rest of the group, flags' letters included.
    {{"-swz"}, {{3, "wz"}}, {}},
    {{"--stufe=3"}, {{3, "3"}}, {}},
    {{"--stufe", "3"}, {{3, "3"}}, {}},
    {{"--stufe="}, {{3, ""}}, {}},
    {{"--stufe=a=b"}, {{3, "a=b"}}, {}},
    // A required value is taken whatever it looks like.
    {{"-s", "-1"}, {{3, "-1"}}, {}},
    {{"--stufe", "--zeit"}, {{3, "--zeit"}}, {}},
    {{"-s", "--"}, {{3, "--"}}, {}},
    {{"--startwert=18446744073709551615"}, {{5, "18446744073709551615"}}, {}},
    {{"-q"}, {{6, ""}}, {}},
    // Repeats are kept in order; what a repeat means is the program's affair.
    {{"-s1", "--stufe=2"}, {{3, "1"}, {3, "2"}}, {}},
    // Operands stand anywhere among the options.
    {{"a", "-w", "b"}, {{1, ""}}, {"a", "b"}},
    {{"-"}, {}, {"-"}},
    {{"--", "-w"}, {}, {"-w"}},
    {{"-w", "--", "--", "x"}, {{1, ""}}, {"--", "x"}},
    {{"--", "-5", "7"}, {}, {"-5", "7"}},
    {{""}, {}, {""}},
};

TEST(ParseArgumentsTest, ReadsCommandLines) {
  for (const GoodCase& c : kGoodCases) {
    std::string trace;
    for (std::string_view argument : c.arguments)
      trace += "[" + std::string(argument) + "]";
    SCOPED_TRACE(trace);
    const auto outcome = ParseArguments(c.arguments, kKnown, kMaxOperands);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(outcome))
        << std::get<UsageError>(outcome).problem;
    const CommandLine& line = std::get<CommandLine>(outcome);
    ASSERT_EQ(line.options.size(), c.options.size());
    for (std::size_t i = 0; i < c.options.size(); ++i) {
      EXPECT_EQ(line.options[i].option, c.options[i].option) << "option " << i;
      EXPECT_EQ(line.options[i].value, c.options[i].value) << "option " << i;
    }
    EXPECT_EQ(
        std::vector<std::string>(line.operands.begin(), line.operands.end()),
        c.operands);
  }
}

struct BadCase {
  std::vector<std::string_view> arguments;
  UsageError error;
};

const BadCase kBadCases[] = {
    {{"-x"}, {"unbekannte Option", "-x"}},
    {{"-wx"}, {"unbekannte Option", "-x"}},
    {{"--x"}, {"unbekannte Option", "--x"}},
    {{"--zeitx"}, {"unbekannte Option", "--zeitx"}},
    // No abbreviations.
    {{"--stu=3"}, {"unbekannte Option", "--stu=3"}},
    // The empty long name of a short-only option is no name.
    {{"--=3"}, {"unbekannte Option", "--=3"}},
    {{"-s"}, {"Option verlangt einen Wert", "-s"}},
    {{"-ws"}, {"Option verlangt einen Wert", "-s"}},
    {{"--stufe"}, {"Option verlangt einen Wert", "--stufe"}},
    {{"-w", "--startwert"}, {"Option verlangt einen Wert", "--startwert"}},
    {{"--zeit=ja"}, {"Option nimmt keinen Wert an", "--zeit=ja"}},
    {{"--zeit="}, {"Option nimmt keinen Wert an", "--zeit="}},
    {{"a", "b", "c"}, {"\374berz\344hliger Operand", "c"}},
    {{"--", "a", "b", "-w"}, {"\374berz\344hliger Operand", "-w"}},
    // The first problem is the one reported.
    {{"-x", "--zeit=ja"}, {"unbekannte Option", "-x"}},
    {{"a", "b", "c", "-x"}, {"\374berz\344hliger Operand", "c"}},
};

TEST(ParseArgumentsTest, RejectsCommandLines) {
  for (const BadCase& c : kBadCases) {
    std::string trace;
    for (std::string_view argument : c.arguments)
      trace += "[" + std::string(argument) + "]";
    SCOPED_TRACE(trace);
    const auto outcome = ParseArguments(c.arguments, kKnown, kMaxOperands);
    ASSERT_TRUE(std::holds_alternative<UsageError>(outcome));
    EXPECT_EQ(std::get<UsageError>(outcome), c.error);
  }
}

TEST(ParseArgumentsTest, TakesNoOperandsWhenNoneAreAllowed) {
  const std::vector<std::string_view> arguments = {"-w", "3"};
  const auto outcome = ParseArguments(arguments, kKnown, 0);
  ASSERT_TRUE(std::holds_alternative<UsageError>(outcome));
  EXPECT_EQ(std::get<UsageError>(outcome).subject, "3");
}

TEST(GivenTest, FindsAnOptionAmongOthers) {
  const std::vector<std::string_view> arguments = {"-w", "--stufe=2", "-w"};
  const auto line =
      std::get<CommandLine>(ParseArguments(arguments, kKnown, kMaxOperands));
  EXPECT_TRUE(Given(line, 1));
  EXPECT_TRUE(Given(line, 3));
  EXPECT_FALSE(Given(line, 0));
}

TEST(ArgumentsOfTest, SkipsTheProgramName) {
  char name[] = "numbrill";
  char first[] = "-w";
  char second[] = "";
  char* argv[] = {name, first, second, nullptr};
  EXPECT_EQ(ArgumentsOf(3, argv), (std::vector<std::string_view>{"-w", ""}));
  EXPECT_TRUE(ArgumentsOf(0, argv).empty());
}

}  // namespace
}  // namespace consoleio
