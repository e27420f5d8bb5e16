#include "consoleio/options.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "consoleio/testing/argument_trace.h"

namespace consoleio {
namespace {

// A table like a program's: flags, options with values, one long-only and
// one short-only option. The ids are not the positions, so that a parser
// that returns a position instead of the id is caught.
constexpr KnownOption kKnown[] = {
    {6, 'h', "help", false},    {5, 'w', "wiederholen", false},
    {4, 'z', "zeit", false},    {3, 's', "stufe", true},
    {2, 'n', "aufgaben", true}, {1, '\0', "startwert", true},
    {0, 'q', "", false},
};
static_assert(IsOptionTable(kKnown, 7));
constexpr int kHelp = 6;
constexpr int kRepeat = 5;
constexpr int kTime = 4;
constexpr int kLevel = 3;
constexpr int kCount = 2;
constexpr int kSeed = 1;
constexpr int kQuiet = 0;

// An expected option: its id and its value.
struct Use {
  int id;
  std::string value;
};

struct GoodCase {
  std::vector<std::string_view> arguments;
  std::vector<Use> options;
  std::vector<std::string> operands;
};

const GoodCase kGoodCases[] = {
    {{}, {}, {}},
    {{"-w"}, {{kRepeat, ""}}, {}},
    {{"--wiederholen"}, {{kRepeat, ""}}, {}},
    {{"-wz"}, {{kRepeat, ""}, {kTime, ""}}, {}},
    {{"-w", "-z"}, {{kRepeat, ""}, {kTime, ""}}, {}},
    {{"-s3"}, {{kLevel, "3"}}, {}},
    {{"-s", "3"}, {{kLevel, "3"}}, {}},
    {{"-ws3"}, {{kRepeat, ""}, {kLevel, "3"}}, {}},
    {{"-wzs", "3"}, {{kRepeat, ""}, {kTime, ""}, {kLevel, "3"}}, {}},
    // The value after -s is the rest of the group, flags' letters included.
    {{"-swz"}, {{kLevel, "wz"}}, {}},
    {{"--stufe=3"}, {{kLevel, "3"}}, {}},
    {{"--stufe", "3"}, {{kLevel, "3"}}, {}},
    {{"--stufe="}, {{kLevel, ""}}, {}},
    {{"--stufe=a=b"}, {{kLevel, "a=b"}}, {}},
    // A required value is taken whatever it looks like.
    {{"-s", "-1"}, {{kLevel, "-1"}}, {}},
    {{"--stufe", "--zeit"}, {{kLevel, "--zeit"}}, {}},
    {{"-s", "--"}, {{kLevel, "--"}}, {}},
    {{"--startwert=18446744073709551615"},
     {{kSeed, "18446744073709551615"}},
     {}},
    {{"-q"}, {{kQuiet, ""}}, {}},
    // Repeats are kept in order; what a repeat means is the program's affair.
    {{"-s1", "--stufe=2"}, {{kLevel, "1"}, {kLevel, "2"}}, {}},
    // Operands stand anywhere among the options.
    {{"a", "-w", "b"}, {{kRepeat, ""}}, {"a", "b"}},
    {{"-"}, {}, {"-"}},
    // How many operands a program takes is its own affair.
    {{"a", "b", "c", "d"}, {}, {"a", "b", "c", "d"}},
    {{"--", "-w"}, {}, {"-w"}},
    {{"-w", "--", "--", "x"}, {{kRepeat, ""}}, {"--", "x"}},
    {{"--", "-5", "7"}, {}, {"-5", "7"}},
    // A negative number is an operand, not the option "-5" or "-.".
    {{"-500", "5", "-1e3"}, {}, {"-500", "5", "-1e3"}},
    {{"-w", "-.5", "-0x10"}, {{kRepeat, ""}}, {"-.5", "-0x10"}},
    {{"-5,5"}, {}, {"-5,5"}},
    // Only at the start of an argument: "-s-5" and "-s -5" are values.
    {{"-s-5"}, {{kLevel, "-5"}}, {}},
    {{"-s", "-5"}, {{kLevel, "-5"}}, {}},
    {{""}, {}, {""}},
};

TEST(ParseArgumentsTest, ReadsCommandLines) {
  for (const GoodCase& c : kGoodCases) {
    SCOPED_TRACE(consoleio::testing::ArgumentTrace(c.arguments));
    const auto outcome = ParseArguments(c.arguments, kKnown);
    ASSERT_TRUE(std::holds_alternative<CommandLine>(outcome))
        << std::get<Problem>(outcome).text;
    const CommandLine& line = std::get<CommandLine>(outcome);
    ASSERT_EQ(line.options.size(), c.options.size());
    for (std::size_t i = 0; i < c.options.size(); ++i) {
      EXPECT_EQ(line.options[i].id, c.options[i].id) << "option " << i;
      EXPECT_EQ(line.options[i].value, c.options[i].value) << "option " << i;
    }
    EXPECT_EQ(
        std::vector<std::string>(line.operands.begin(), line.operands.end()),
        c.operands);
  }
}

struct BadCase {
  std::vector<std::string_view> arguments;
  Problem error;
};

const BadCase kBadCases[] = {
    {{"-x"}, {"unbekannte Option", "-x"}},
    // A sign is no number start: "-$A" and "--5" stay options.
    {{"-$A"}, {"unbekannte Option", "-$"}},
    {{"--5"}, {"unbekannte Option", "--5"}},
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
    // The first problem is the one reported.
    {{"-x", "--zeit=ja"}, {"unbekannte Option", "-x"}},
};

TEST(ParseArgumentsTest, RejectsCommandLines) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(consoleio::testing::ArgumentTrace(c.arguments));
    const auto outcome = ParseArguments(c.arguments, kKnown);
    ASSERT_TRUE(std::holds_alternative<Problem>(outcome));
    EXPECT_EQ(std::get<Problem>(outcome), c.error);
  }
}

TEST(GivenTest, FindsAnOptionAmongOthers) {
  const std::vector<std::string_view> arguments = {"-w", "--stufe=2", "-w"};
  const auto line = std::get<CommandLine>(ParseArguments(arguments, kKnown));
  EXPECT_TRUE(Given(line, kRepeat));
  EXPECT_TRUE(Given(line, kLevel));
  EXPECT_FALSE(Given(line, kHelp));
}

TEST(LastUsesTest, KeepsTheLastUseOfEachOptionInOrder) {
  const std::vector<std::string_view> arguments = {
      "-s1", "-w", "-n5", "--stufe=2", "-w", "-s", "3", "--startwert=7"};
  const auto line = std::get<CommandLine>(ParseArguments(arguments, kKnown));
  const std::vector<OptionUse> last = LastUses(line);
  ASSERT_EQ(last.size(), 4U);
  EXPECT_EQ(last[0].id, kCount);
  EXPECT_EQ(last[0].value, "5");
  EXPECT_EQ(last[1].id, kRepeat);
  EXPECT_EQ(last[2].id, kLevel);
  EXPECT_EQ(last[2].value, "3");
  EXPECT_EQ(last[3].id, kSeed);
}

TEST(SurplusOperandTest, NamesTheOperand) {
  EXPECT_EQ(SurplusOperand("4"), (Problem{"\374berz\344hliger Operand", "4"}));
}

// Tables that a program must not compile with.
constexpr KnownOption kSameId[] = {{0, 'a', "", false}, {0, 'b', "", false}};
constexpr KnownOption kSameShort[] = {{0, 'a', "", false},
                                      {1, 'a', "x", false}};
constexpr KnownOption kSameLong[] = {{0, 'a', "x", false},
                                     {1, 'b', "x", false}};
constexpr KnownOption kNoName[] = {{0, 'a', "", false}, {1, '\0', "", true}};
constexpr KnownOption kIdOutside[] = {{0, 'a', "", false}, {2, 'b', "", false}};
static_assert(!IsOptionTable(kSameId, 2));
static_assert(!IsOptionTable(kSameShort, 2));
static_assert(!IsOptionTable(kSameLong, 2));
static_assert(!IsOptionTable(kNoName, 2));
static_assert(!IsOptionTable(kIdOutside, 2));
static_assert(!IsOptionTable(kKnown, 8));
constexpr KnownOption kDigit[] = {{0, '5', "", false}};
constexpr KnownOption kPoint[] = {{0, '.', "", false}};
static_assert(!IsOptionTable(kDigit, 1));
static_assert(!IsOptionTable(kPoint, 1));
// Two options without a short name do not share one.
constexpr KnownOption kTwoLongOnly[] = {{0, '\0', "x", false},
                                        {1, '\0', "y", true}};
static_assert(IsOptionTable(kTwoLongOnly, 2));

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
