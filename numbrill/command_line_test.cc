/*
 * Runs ParseCommandLine over literal argument lists and checks which alternative of the returned
 * variant comes back: the settings, a usage problem, or text to write instead of a dialogue. Two
 * tables drive the bulk of it, one of command lines that must parse and one of command lines that
 * must be refused; a third, local table covers the number range, the times tables and patience.
 * The remaining tests check that help and version win, and hold the help text to the numeric
 * constants and to its encoding and line format. ParseCommandLine is called afresh for each case,
 * so the order of the rows does not matter.
 */
#include "numbrill/command_line.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "consoleio/testing/argument_trace.h"
#include "consoleio/version.h"
#include "gtest/gtest.h"
#include "numbrill/levels.h"

namespace numbrill {
namespace {

using consoleio::Problem;

// The settings a good command line gives, field by field.
struct GoodCase {
  // Views of string literals, which live as long as the program, so a table may keep them without
  // owning the text.
  std::vector<std::string_view> arguments;
  // Empty when no -s was given; the parser does not fill in a default level.
  std::optional<std::int32_t> level;
  // Not optional, because a run without -n still has a count: 10.
  std::int32_t task_count;
  // Compared as a sequence, so a row must list the kinds in Operator's order and once each,
  // however the argument spells them: ":x" is expected as kTimes, kDiv.
  std::vector<Operator> operations;
  // Empty and 0 are different results: "-k0" with "+-*" must give 0, while a line without -k must
  // give no number at all.
  std::optional<std::int32_t> right_operand;
  bool repeat_wrong;
  bool show_time;
  // Unsigned 64 bits, so that the largest accepted value, 18446744073709551615, can be written in
  // a row. A seed of 0 is a given seed, not a missing one.
  std::optional<std::uint64_t> seed;
};

constexpr Operator kPlus = Operator::kPlus;
constexpr Operator kMinus = Operator::kMinus;
constexpr Operator kTimes = Operator::kTimes;
constexpr Operator kDiv = Operator::kDiv;
// Must stay above the tables: it is built at start-up, and objects in one source file are
// initialized in the order of their definitions, so the rows can copy it only once it exists.
const std::vector<Operator> kAll = {kPlus, kMinus, kTimes, kDiv};
// One spelling for the empty state of the optional columns, whatever their value type.
constexpr auto kNone = std::nullopt;

// Columns follow the order of GoodCase's fields. "0x19" stands for 1 * 16 + 9 = 25 tasks. The rows
// with repeated options show that checks wait for the final values: in "-s1 -k 50 -s 2" the 50
// would be too large for level 1, but it is measured against level 2 and accepted. The last row
// mixes bundled letters, attached values and separate values; "-ws2" is the flag w followed by s
// with the value 2.
const GoodCase kGoodCases[] = {
    // No arguments: the run of the menu and ten tasks of all four kinds.
    {{}, kNone, 10, kAll, kNone, false, false, kNone},
    {{"-s", "1"}, 1, 10, kAll, kNone, false, false, kNone},
    {{"--stufe=3"}, 3, 10, kAll, kNone, false, false, kNone},
    // Values as the prompts read them.
    {{"-s", "+02"}, 2, 10, kAll, kNone, false, false, kNone},
    {{"-s", "$3"}, 3, 10, kAll, kNone, false, false, kNone},
    {{"-n", "1"}, kNone, 1, kAll, kNone, false, false, kNone},
    {{"--aufgaben", "1000"}, kNone, 1000, kAll, kNone, false, false, kNone},
    {{"-n", "0x19"}, kNone, 25, kAll, kNone, false, false, kNone},
    // The list in any order and with repeats: the kinds in Operator's order.
    {{"-r", "+"}, kNone, 10, {kPlus}, kNone, false, false, kNone},
    {{"-r", ":x"}, kNone, 10, {kTimes, kDiv}, kNone, false, false, kNone},
    {{"-r/*-"}, kNone, 10, {kMinus, kTimes, kDiv}, kNone, false, false, kNone},
    {{"--rechenarten=--"}, kNone, 10, {kMinus}, kNone, false, false, kNone},
    {{"-r", "x*/:-+"}, kNone, 10, kAll, kNone, false, false, kNone},
    {{"-r", "*", "-k", "7"}, kNone, 10, {kTimes}, 7, false, false, kNone},
    {{"-k", "-100", "-s3"}, 3, 10, kAll, -100, false, false, kNone},
    // Without a level, any number that some level holds.
    {{"-k", "100"}, kNone, 10, kAll, 100, false, false, kNone},
    {{"-k0", "-r+-*"},
     kNone,
     10,
     {kPlus, kMinus, kTimes},
     0,
     false,
     false,
     kNone},
    {{"-wz"}, kNone, 10, kAll, kNone, true, true, kNone},
    {{"--wiederholen", "--zeit"}, kNone, 10, kAll, kNone, true, true, kNone},
    {{"--startwert=0"}, kNone, 10, kAll, kNone, false, false, 0},
    {{"--startwert", "18446744073709551615"},
     kNone,
     10,
     kAll,
     kNone,
     false,
     false,
     18446744073709551615U},
    // The last of a repeated option counts, whatever the earlier values.
    {{"-s1", "-s", "2"}, 2, 10, kAll, kNone, false, false, kNone},
    {{"-s", "4", "-s", "2"}, 2, 10, kAll, kNone, false, false, kNone},
    {{"-n", "0", "-n", "7"}, kNone, 7, kAll, kNone, false, false, kNone},
    {{"-r", "?", "-r", "+"}, kNone, 10, {kPlus}, kNone, false, false, kNone},
    {{"--startwert=x", "--startwert=5"},
     kNone,
     10,
     kAll,
     kNone,
     false,
     false,
     5},
    {{"-k", "500", "-k", "5"}, kNone, 10, kAll, 5, false, false, kNone},
    // A number that only a later level holds.
    {{"-s1", "-k", "50", "-s", "2"}, 2, 10, kAll, 50, false, false, kNone},
    {{"-ws2", "-n5", "-r", "+", "-k", "3", "--startwert=7", "-z"},
     2,
     5,
     {kPlus},
     3,
     true,
     true,
     7},
};

// The chosen kinds as a vector, to compare with a case's.
std::vector<Operator> ChosenKinds(const OperatorChoice& choice) {
  // The span only refers to the kinds, so they are copied into a vector, which also brings the
  // element-wise == that std::span lacks.
  const std::span<const Operator> chosen = choice.Chosen();
  return {chosen.begin(), chosen.end()};
}

// Expects the settings alternative for each row of kGoodCases and compares it field by field, so a
// failure names the field that differs.
TEST(ParseCommandLineTest, ReadsGoodCommandLines) {
  for (const GoodCase& c : kGoodCases) {
    // Adds the row's arguments to any failure message in this iteration; without it, a failure
    // would not show which row caused it.
    SCOPED_TRACE(consoleio::testing::ArgumentTrace(c.arguments));
    const auto outcome = ParseCommandLine(c.arguments);
    // Yields null when the variant holds a problem or a text instead. The pointer refers into
    // `outcome`, which therefore has to be a named variable.
    const auto* settings = std::get_if<TrainingSettings>(&outcome);
    // An ASSERT, because the lines below dereference the pointer. It leaves the whole test, so the
    // rows after a failing one are not tried.
    ASSERT_NE(settings, nullptr);
    // Two empty optionals compare equal, and an empty one differs from any value, so this also
    // checks that a level was not invented.
    EXPECT_EQ(settings->level, c.level);
    EXPECT_EQ(settings->task_count, c.task_count);
    EXPECT_EQ(ChosenKinds(settings->operations), c.operations);
    EXPECT_EQ(settings->right_operand, c.right_operand);
    EXPECT_EQ(settings->repeat_wrong, c.repeat_wrong);
    EXPECT_EQ(settings->show_time, c.show_time);
    EXPECT_EQ(settings->seed, c.seed);
  }
}

// A refused command line with the one problem it must produce, even where several values are bad.
struct BadCase {
  std::vector<std::string_view> arguments;
  // The message and the piece of the command line it complains about. For a bad value that is the
  // value alone ("0" for "--stufe=0"); for an unknown option it is the argument as typed. Options
  // that exclude each other name no piece, hence std::nullopt there.
  Problem error;
};

// German letters are written as octal escapes, which end after three digits. A hexadecimal escape
// would swallow following letters that are hex digits, such as the "be" after the first letter of
// "\374berz". Rows with 99999999999 pin down that a whole number too large for 32 bits is reported
// as out of range, not as no number. A level has one message for both faults, so "zwei" and "4"
// read alike. In "-k -1 -s 2" the number is judged by a level that comes after it.
const BadCase kBadCases[] = {
    {{"-s", "4"}, {"Stufe muss 1, 2 oder 3 sein", "4"}},
    {{"--stufe=0"}, {"Stufe muss 1, 2 oder 3 sein", "0"}},
    {{"-s", "zwei"}, {"Stufe muss 1, 2 oder 3 sein", "zwei"}},
    {{"-s", "2.0"}, {"Stufe muss 1, 2 oder 3 sein", "2.0"}},
    {{"-s", " 2"}, {"Stufe muss 1, 2 oder 3 sein", " 2"}},
    {{"--stufe="}, {"Stufe muss 1, 2 oder 3 sein", ""}},
    {{"-n", "0"}, {"Anzahl der Aufgaben muss zwischen 1 und 1000 liegen", "0"}},
    {{"-n", "1001"},
     {"Anzahl der Aufgaben muss zwischen 1 und 1000 liegen", "1001"}},
    {{"-n", "99999999999"},
     {"Anzahl der Aufgaben muss zwischen 1 und 1000 liegen", "99999999999"}},
    {{"-r", ""},
     {"Rechenarten d\374rfen nur aus +, -, *, x, : und / bestehen", ""}},
    {{"-r", "+,-"},
     {"Rechenarten d\374rfen nur aus +, -, *, x, : und / bestehen", "+,-"}},
    {{"-r", "X"},
     {"Rechenarten d\374rfen nur aus +, -, *, x, : und / bestehen", "X"}},
    {{"-k", "101"}, {"Zahl muss zwischen -100 und 100 liegen", "101"}},
    // No whole number at all, whatever the range.
    {{"-k", "sieben"}, {"Zahl ist keine ganze Zahl", "sieben"}},
    {{"-k", " 5"}, {"Zahl ist keine ganze Zahl", " 5"}},
    {{"-s1", "-k", "2.5"}, {"Zahl ist keine ganze Zahl", "2.5"}},
    {{"-k", "99999999999"},
     {"Zahl muss zwischen -100 und 100 liegen", "99999999999"}},
    {{"-n", "zehn"}, {"Anzahl der Aufgaben ist keine ganze Zahl", "zehn"}},
    {{"-n", ""}, {"Anzahl der Aufgaben ist keine ganze Zahl", ""}},
    {{"-s1", "-k", "11"},
     {"Zahl muss bei Stufe 1 zwischen 0 und 10 liegen", "11"}},
    {{"-k", "-1", "-s", "2"},
     {"Zahl muss bei Stufe 2 zwischen 0 und 100 liegen", "-1"}},
    // Division is among all four, and among the chosen ones here.
    {{"-k", "0"}, {"Zahl darf bei Division nicht 0 sein", "0"}},
    {{"-k", "$0", "-r", "/"}, {"Zahl darf bei Division nicht 0 sein", "$0"}},
    {{"--startwert=-1"}, {"Startwert darf nur aus Ziffern bestehen", "-1"}},
    {{"--startwert=18446744073709551616"},
     {"Startwert muss zwischen 0 und 18446744073709551615 liegen",
      "18446744073709551616"}},
    {{"--startwert=0x10"}, {"Startwert darf nur aus Ziffern bestehen", "0x10"}},
    {{"--startwert=+1"}, {"Startwert darf nur aus Ziffern bestehen", "+1"}},
    {{"--startwert="}, {"Startwert darf nur aus Ziffern bestehen", ""}},
    {{"--startwert=99999999999999999999999"},
     {"Startwert muss zwischen 0 und 18446744073709551615 liegen",
      "99999999999999999999999"}},
    // The parser's own problems.
    {{"-x"}, {"unbekannte Option", "-x"}},
    {{"--level=1"}, {"unbekannte Option", "--level=1"}},
    {{"-s"}, {"Option verlangt einen Wert", "-s"}},
    {{"--zeit=1"}, {"Option nimmt keinen Wert an", "--zeit=1"}},
    {{"3"}, {"\374berz\344hliger Operand", "3"}},
    {{"-w", "3", "4"}, {"\374berz\344hliger Operand", "3"}},
    // The first bad value is reported.
    {{"-s", "9", "-n", "0"}, {"Stufe muss 1, 2 oder 3 sein", "9"}},
    // A range holds 0 and more than one number, within a million of 0.
    {{"-b", "0"}, {"Bereich muss die 0 enthalten, VON kleiner als BIS", "0"}},
    {{"-b", "-5"}, {"Bereich muss die 0 enthalten, VON kleiner als BIS", "-5"}},
    {{"-b", "5:20"},
     {"Bereich muss die 0 enthalten, VON kleiner als BIS", "5:20"}},
    {{"-b", "-20:-5"},
     {"Bereich muss die 0 enthalten, VON kleiner als BIS", "-20:-5"}},
    {{"-b", "0:0"},
     {"Bereich muss die 0 enthalten, VON kleiner als BIS", "0:0"}},
    {{"-b", "1000001"},
     {"Bereich muss zwischen -1000000 und 1000000 liegen", "1000001"}},
    {{"--bereich=-1000001:5"},
     {"Bereich muss zwischen -1000000 und 1000000 liegen", "-1000001:5"}},
    {{"-b", "99999999999"},
     {"Bereich muss zwischen -1000000 und 1000000 liegen", "99999999999"}},
    {{"-b", "zwanzig"},
     {"Bereich muss [VON:]BIS aus ganzen Zahlen sein", "zwanzig"}},
    {{"-b", "-20:"}, {"Bereich muss [VON:]BIS aus ganzen Zahlen sein", "-20:"}},
    {{"-b", ":20"}, {"Bereich muss [VON:]BIS aus ganzen Zahlen sein", ":20"}},
    {{"-b", "-1:2:3"},
     {"Bereich muss [VON:]BIS aus ganzen Zahlen sein", "-1:2:3"}},
    {{"-b", "20.5"}, {"Bereich muss [VON:]BIS aus ganzen Zahlen sein", "20.5"}},
    {{"--bereich="}, {"Bereich muss [VON:]BIS aus ganzen Zahlen sein", ""}},
    // -k lies in the range, or in 1 to 10 for the times tables.
    {{"-b", "20", "-k", "21"},
     {"Zahl muss im Bereich zwischen 0 und 20 liegen", "21"}},
    {{"-k", "-21", "-b", "-20:20"},
     {"Zahl muss im Bereich zwischen -20 und 20 liegen", "-21"}},
    {{"-b", "-20:20", "-r", "+:", "-k", "0"},
     {"Zahl darf bei Division nicht 0 sein", "0"}},
    {{"-e", "-k", "0"},
     {"Zahl muss beim Einmaleins zwischen 1 und 10 liegen", "0"}},
    {{"-e", "-k", "11"},
     {"Zahl muss beim Einmaleins zwischen 1 und 10 liegen", "11"}},
    // Where the numbers come from is said once.
    {{"-s", "2", "-b", "20"},
     {"--stufe und --bereich schlie\337en einander aus", std::nullopt}},
    {{"-b20", "-s1"},
     {"--stufe und --bereich schlie\337en einander aus", std::nullopt}},
    {{"-e", "-s", "1"},
     {"--stufe und --einmaleins schlie\337en einander aus", std::nullopt}},
    {{"-b", "100", "--einmaleins"},
     {"--bereich und --einmaleins schlie\337en einander aus", std::nullopt}},
    {{"-e", "-r", "*+"},
     {"Rechenarten d\374rfen beim Einmaleins nur * und : sein", "*+"}},
    {{"-r", "-", "-e"},
     {"Rechenarten d\374rfen beim Einmaleins nur * und : sein", "-"}},
    {{"--geduldig=ja"}, {"Option nimmt keinen Wert an", "--geduldig=ja"}},
    {{"-eb"}, {"Option verlangt einen Wert", "-b"}},
};

// The options of the classroom and -g, which the table above leaves at
// their defaults.
TEST(ParseCommandLineTest, ReadsTheRangeTheTimesTablesAndPatience) {
  // There is no column for the level, because none of these rows gives one. A single number after
  // -b is the upper end with 0 as the lower: "$14" is 1 * 16 + 4 = 20, hence 0 to 20.
  const struct {
    std::vector<std::string_view> arguments;
    // Stays empty with -e: the times tables are reported through their own flag, not as a range.
    std::optional<Range> range;
    bool times_tables;
    // With -e and no -r, only kTimes and kDiv are expected, not kAll; an explicit -r narrows that
    // further, as "x" does to kTimes.
    std::vector<Operator> operations;
    std::optional<std::int32_t> right_operand;
    bool patient;
  } cases[] = {
      {{"-b", "20"}, Range{0, 20}, false, kAll, kNone, false},
      {{"--bereich=1000"}, Range{0, 1000}, false, kAll, kNone, false},
      {{"-b", "-20:20"}, Range{-20, 20}, false, kAll, kNone, false},
      {{"-b-1000000:1000000"},
       Range{-1000000, 1000000},
       false,
       kAll,
       kNone,
       false},
      {{"-b", "$14"}, Range{0, 20}, false, kAll, kNone, false},
      {{"-b", "+0:1"}, Range{0, 1}, false, kAll, kNone, false},
      {{"-b", "-1:0"}, Range{-1, 0}, false, kAll, kNone, false},
      {{"-b", "1000", "-r", "+-"},
       Range{0, 1000},
       false,
       {kPlus, kMinus},
       kNone,
       false},
      {{"-b", "500", "-k", "500"}, Range{0, 500}, false, kAll, 500, false},
      {{"-b", "5", "-b", "30"}, Range{0, 30}, false, kAll, kNone, false},
      {{"-e"}, kNone, true, {kTimes, kDiv}, kNone, false},
      {{"--einmaleins", "-k", "7"}, kNone, true, {kTimes, kDiv}, 7, false},
      {{"-e", "-r", "x"}, kNone, true, {kTimes}, kNone, false},
      {{"-r", ":", "-ek10"}, kNone, true, {kDiv}, 10, false},
      {{"-e", "-r", "*/x:"}, kNone, true, {kTimes, kDiv}, kNone, false},
      {{"-g"}, kNone, false, kAll, kNone, true},
      {{"--geduldig", "-eg"}, kNone, true, {kTimes, kDiv}, kNone, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(consoleio::testing::ArgumentTrace(c.arguments));
    const auto outcome = ParseCommandLine(c.arguments);
    const auto* settings = std::get_if<TrainingSettings>(&outcome);
    ASSERT_NE(settings, nullptr);
    // A range or the times tables must not set a level as a side effect.
    EXPECT_EQ(settings->level, kNone);
    // Presence is compared first, so a range that is missing or unexpected fails here. The bounds
    // below are read only when both sides have one, since dereferencing an empty optional is
    // undefined.
    EXPECT_EQ(settings->range.has_value(), c.range.has_value());
    if (settings->range && c.range) {
      EXPECT_EQ(settings->range->low, c.range->low);
      EXPECT_EQ(settings->range->high, c.range->high);
    }
    EXPECT_EQ(settings->times_tables, c.times_tables);
    EXPECT_EQ(ChosenKinds(settings->operations), c.operations);
    EXPECT_EQ(settings->right_operand, c.right_operand);
    EXPECT_EQ(settings->patient, c.patient);
  }
}

// Expects the problem alternative for each row of kBadCases. Since the message is compared
// verbatim, rewording a usage error means changing its rows here too.
TEST(ParseCommandLineTest, RejectsBadCommandLines) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(consoleio::testing::ArgumentTrace(c.arguments));
    const auto outcome = ParseCommandLine(c.arguments);
    const auto* error = std::get_if<Problem>(&outcome);
    ASSERT_NE(error, nullptr);
    // Compares the whole problem, so the right message about the wrong piece of the command line
    // fails as well.
    EXPECT_EQ(*error, c.error);
  }
}

// The text written instead of a dialogue, or empty for another outcome.
std::string InformationOf(std::vector<std::string_view> arguments) {
  const auto outcome = ParseCommandLine(arguments);
  // Help and version arrive as the same alternative, so callers have to tell them apart by their
  // text.
  const auto* text = std::get_if<consoleio::OutputText>(&outcome);
  // Returns a copy, because `text` points into `outcome`, which ends with this function. An empty
  // help text would look like "another outcome" here; the test of the help's line format rules
  // that out by requiring a final CR LF.
  return text != nullptr ? text->text : "";
}

// Pairs -h and -V with arguments that are refused on their own ("-s 9", "-n0", the operand "3")
// and still expects the text. Given both, help wins over version, even when -V comes first.
TEST(ParseCommandLineTest, HelpAndVersionWinOverOtherOptions) {
  const std::string help(HelpText());
  const std::string version =
      "numbrill " + std::string(consoleio::kVersion) + "\r\n";
  EXPECT_EQ(InformationOf({"-h"}), help);
  EXPECT_EQ(InformationOf({"--help"}), help);
  EXPECT_EQ(InformationOf({"-s", "9", "--help"}), help);
  EXPECT_EQ(InformationOf({"-V", "-h"}), help);
  EXPECT_EQ(InformationOf({"-V"}), version);
  EXPECT_EQ(InformationOf({"--version", "-n0"}), version);
  EXPECT_EQ(InformationOf({"-wV"}), version);
  EXPECT_EQ(InformationOf({"3", "--help"}), help);
}

// The help is a literal; the facts in it are held to the constants, so that
// a change of one without the other is caught. (The usage errors build
// their texts from the constants.)
TEST(ParseCommandLineTest, TheHelpStatesTheLimitsOfTheConstants) {
  // A copy of its own, because the loop below rewrites it.
  std::string help = HelpText();
  // Lines broken inside a phrase are joined again.
  for (std::size_t at; (at = help.find("\r\n ")) != std::string::npos;) {
    // Starts just past the CR LF, at the first space of the indentation.
    std::size_t end = at + 2;
    while (end < help.size() && help[end] == ' ') ++end;
    // Turns the break and its indentation into one space: "1 bis", CR LF and four spaces, then
    // "1000" loses six characters, gains one and reads "1 bis 1000". Each pass removes a CR LF, so
    // the loop ends. Breaks before an unindented line stay.
    help.replace(at, end - at, " ");
  }
  // The levels as German prose, built from kLevelCount: with three levels, "1, 2 oder 3".
  std::string levels;
  for (std::int32_t level = 1; level <= kLevelCount; ++level) {
    // The first level is tested before the last, so a single level would get no separator in front
    // of it.
    levels += level == 1 ? "" : level == kLevelCount ? " oder " : ", ";
    levels += std::to_string(level);
  }
  // Surrounding words are part of a fact where bare numbers could match elsewhere in the help, as
  // with "beim Einmaleins".
  for (const std::string& fact :
       {levels, "1 bis " + std::to_string(kMaxTaskCount),
        std::to_string(-kMaxRangeBound) + " bis " +
            std::to_string(kMaxRangeBound),
        "beim Einmaleins " + std::to_string(kTimesTableRange.low) + " bis " +
            std::to_string(kTimesTableRange.high),
        "0 bis " + std::to_string(std::numeric_limits<std::uint64_t>::max())}) {
    // Prints the missing phrase, since the loop variable would otherwise not show which limit the
    // help lacks.
    EXPECT_NE(help.find(fact), std::string::npos) << fact;
  }
}

// Every line ends in CR LF, fits 80 columns and is printable ASCII, but for
// the German letters in Windows-1252, one byte and one column each, as the
// usage errors write them.
TEST(ParseCommandLineTest, TheHelpIsWindows1252CrLfText) {
  // The bytes of ä, ö, ü, Ä, Ö, Ü and ß in Windows-1252.
  constexpr std::string_view kGermanLetters = "\344\366\374\304\326\334\337";
  // Kept in a named string because the view below only refers to it; a view made straight from the
  // returned temporary would dangle.
  const std::string help_text = HelpText();
  const std::string_view help = help_text;
  // Comes first so that the loop finds an end for the last line too, and `at` finishes exactly at
  // the size.
  ASSERT_TRUE(help.ends_with("\r\n"));
  std::size_t at = 0;
  while (at < help.size()) {
    const std::size_t end = help.find("\r\n", at);
    // Has to stop the test: npos + 2 wraps round to 1, which would send the loop back to the start
    // of the text.
    ASSERT_NE(end, std::string_view::npos);
    const std::string_view line = help.substr(at, end - at);
    // The line excludes its CR LF, and one byte is one column in this encoding, so the size in
    // bytes is the width.
    EXPECT_LE(line.size(), 80U) << line;
    for (char c : line) {
      // Where char is signed, the German letters are negative and fail the lower bound; where it
      // is unsigned, they fail the upper one. Either way kGermanLetters decides. A stray CR or LF
      // inside a line is below 0x20 and fails.
      EXPECT_TRUE((c >= 0x20 && c < 0x7F) ||
                  kGermanLetters.find(c) != std::string_view::npos)
          << line;
    }
    // Steps over the two characters of the line end; an empty line still advances by 2, so the
    // loop makes progress.
    at = end + 2;
  }
}

}  // namespace
}  // namespace numbrill
