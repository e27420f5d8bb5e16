// numbrill's options run as a user or a script runs them: arguments on the
// command line, bytes on standard input, standard output and standard
// error and the exit code back. Runs with --startwert are held to pinned
// transcripts, so every build (emulated, clang, aarch64, Windows) must pose
// the same tasks for the same seed.
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "numbrill/testing/dialogue_text.h"
#include "tests/numbrill_transcript.h"
#include "tests/run_binary.h"

namespace {

using numbrill::testing::kGreeting;
using numbrill::testing::kMenu;
using numbrill::testing::kPrompt;

// Each argument is a separate element and goes to the program as given, so a test controls whether
// an option and its value are joined or split. With no input given, the program gets an empty
// standard input.
e2e::Outcome RunNumbrill(const std::vector<std::string>& arguments,
                         const std::string& input = "") {
  return e2e::RunCommand(NUMBRILL_PATH, arguments, input);
}

// One command line the program must refuse, and the message it must give for it.
struct UsageCase {
  std::vector<std::string> arguments;
  std::string line;  // the first line on standard error, without CR LF
};

// Every refusal has the same shape: the specific message, a pointer to --help, nothing on standard
// output and exit code 2. Code 2 keeps a wrong call apart from a failure while running, which ends
// with 1.
TEST(NumbrillOptions, UsageErrorsGoToStandardErrorWithExitCode2) {
  // The messages are expected in a single-byte encoding, where \374 is ü, \344 is ä and \337 is ß.
  // The octal escapes matter: they end after three digits, whereas a hexadecimal one would swallow
  // the "be" that follows in "\374berz\344hliger". Several cases sit just past a limit: 1001
  // tasks, 11 at level 1, and 18446744073709551616, which is 2 to the 64th and no longer fits 64
  // bits. In "-wq" the letter w is accepted, so only -q is named.
  const UsageCase cases[] = {
      {{"-s", "4"}, "numbrill: Stufe muss 1, 2 oder 3 sein: 4"},
      {{"--stufe=drei"}, "numbrill: Stufe muss 1, 2 oder 3 sein: drei"},
      {{"-n", "1001"},
       "numbrill: Anzahl der Aufgaben muss zwischen 1 und 1000 liegen: 1001"},
      {{"-r", "+%"},
       "numbrill: Rechenarten d\374rfen nur aus +, -, *, x, : und / bestehen: "
       "+%"},
      {{"-s1", "-k11"},
       "numbrill: Zahl muss bei Stufe 1 zwischen 0 und 10 liegen: 11"},
      {{"--zahl=0"}, "numbrill: Zahl darf bei Division nicht 0 sein: 0"},
      {{"--startwert=18446744073709551616"},
       "numbrill: Startwert muss zwischen 0 und 18446744073709551615 liegen: "
       "18446744073709551616"},
      {{"--tabelle"}, "numbrill: unbekannte Option: --tabelle"},
      {{"-wq"}, "numbrill: unbekannte Option: -q"},
      {{"--aufgaben"}, "numbrill: Option verlangt einen Wert: --aufgaben"},
      {{"--zeit=ja"}, "numbrill: Option nimmt keinen Wert an: --zeit=ja"},
      {{"--", "-s1"}, "numbrill: \374berz\344hliger Operand: -s1"},
      {{"-b", "5:20"},
       "numbrill: Bereich muss die 0 enthalten, VON kleiner als BIS: 5:20"},
      {{"-b", "2000000"},
       "numbrill: Bereich muss zwischen -1000000 und 1000000 liegen: 2000000"},
      {{"-s2", "-b20"},
       "numbrill: --stufe und --bereich schlie\337en einander aus"},
      {{"-e", "-r", "+*"},
       "numbrill: Rechenarten d\374rfen beim Einmaleins nur * und : sein: +*"},
      {{"-e", "-b", "100"},
       "numbrill: --bereich und --einmaleins schlie\337en einander aus"},
      {{"-e", "-k", "12"},
       "numbrill: Zahl muss beim Einmaleins zwischen 1 und 10 liegen: 12"},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.line);
    // The input would answer the level menu. If a bad option were accepted, the program would
    // start its dialogue and the check for empty output would catch it.
    const e2e::Outcome outcome = RunNumbrill(c.arguments, "1\r\n");
    EXPECT_EQ(outcome.error,
              c.line + "\r\nWeitere Informationen: numbrill --help\r\n");
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.exit_code, 2);
  }
}

TEST(NumbrillOptions, HelpAndVersionGoToStandardOutput) {
  const e2e::Outcome help = RunNumbrill({"--help"});
  // Only the first line of the help is pinned, so options can be added to the text without
  // touching this test.
  EXPECT_TRUE(help.output.starts_with("Aufruf: numbrill [OPTION]...\r\n"))
      << help.output;
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.error, "");
  // Level 9 would be a usage error by itself, but -h stands before it and the help must still come
  // out unchanged.
  EXPECT_EQ(RunNumbrill({"-h", "-s9"}).output, help.output);

  const e2e::Outcome version = RunNumbrill({"-V"});
  // NUMBRILL_VERSION has to be a string literal, since it is joined to its neighbours when this is
  // compiled.
  EXPECT_EQ(version.output, "numbrill " NUMBRILL_VERSION "\r\n");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(RunNumbrill({"--version"}).output, version.output);
}

#if !defined(_WIN32)
// Standard output is a full device here. Help that never reached the reader must not end with 0,
// and since the call itself was correct, the code is 1 and not 2.
TEST(NumbrillOptions, HelpThatCannotBeWrittenFails) {
  e2e::RunOptions options;
  options.arguments = {"--help"};
  options.output = e2e::OutputKind::kFullDevice;
  EXPECT_EQ(e2e::RunBinary(NUMBRILL_PATH, "", options).exit_code, 1);
}
#endif

// The tasks after the greeting, read and checked; the lines after them
// (score and what follows) are returned in `rest`.
std::vector<e2e::TaskTranscript> ReadTasks(const std::string& output,
                                           const e2e::TaskCheck& check,
                                           std::vector<std::string>& rest) {
  std::vector<e2e::TaskTranscript> tasks;
  // EXPECT is used because the ASSERT macros need a function returning void, and this one returns
  // the tasks. The greeting is followed directly by task 1, so ReadTasks fits only runs whose
  // options make the level menu unnecessary.
  EXPECT_TRUE(output.starts_with(kGreeting + "Aufgabe 1: ")) << output;
  const std::vector<std::string> lines =
      e2e::Lines(output.substr(kGreeting.size()));
  std::size_t at = 0;
  // The loop has no step of its own: ReadTask moves `at` past the task it has read. The first line
  // that is no task header, normally the score, ends it.
  while (at < lines.size() && (lines[at].starts_with("Aufgabe ") ||
                               lines[at].starts_with("Wiederholung "))) {
    const std::optional<e2e::TaskTranscript> task = e2e::ReadTask(lines, at);
    // A task that cannot be read ends the loop early. The returned list is then too short, which
    // the callers notice when they check its size.
    if (!task) break;
    e2e::CheckTask(*task, check);
    tasks.push_back(*task);
  }
  // Iterator arithmetic takes a signed offset, hence the cast.
  rest.assign(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end());
  return tasks;
}

// Gives the same answer `count` times, one per line: Answers(2, "3") is "3\r\n3\r\n". Tests
// without a start value use it because they cannot know the tasks beforehand.
std::string Answers(int count, const std::string& answer) {
  std::string input;
  for (int i = 0; i < count; ++i) input += answer + "\r\n";
  return input;
}

TEST(NumbrillOptions, LevelAndTaskCount) {
  const e2e::Outcome outcome =
      RunNumbrill({"-s", "2", "--aufgaben=3"}, Answers(3, "7") + "\r\n");
  std::vector<std::string> rest;
  // The check holds the smallest and largest number allowed, the answer that was typed, and the
  // number fixed by -k, if there is one. The third value must therefore match the one given to
  // Answers.
  const auto tasks = ReadTasks(outcome.output, {0, 100, 7, std::nullopt}, rest);
  ASSERT_EQ(tasks.size(), 3U);
  int right = 0;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    EXPECT_EQ(tasks[i].number, static_cast<std::int64_t>(i + 1));
    // The tasks are random, so the expected score is counted from the verdicts in the transcript.
    right += tasks[i].right ? 1 : 0;
  }
  // Comparing the whole of `rest` also shows that nothing but the score follows the last task.
  EXPECT_EQ(rest, (std::vector<std::string>{"Von 3 Aufgaben haben Sie " +
                                            std::to_string(right) +
                                            " richtig beantwortet."}));
  EXPECT_EQ(outcome.exit_code, 0);
}

TEST(NumbrillOptions, OperationsAndNumber) {
  const e2e::Outcome times = RunNumbrill(
      {"-s3", "-n", "20", "-r", "x", "--zahl=-7"}, Answers(20, "14"));
  std::vector<std::string> rest;
  const auto tasks = ReadTasks(times.output, {-100, 100, 14, -7}, rest);
  ASSERT_EQ(tasks.size(), 20U);
  // The multiplication asked for as x is still written as * in the tasks.
  for (const auto& task : tasks) EXPECT_EQ(task.task.op, "*");
  EXPECT_EQ(times.exit_code, 0);

  const e2e::Outcome two_kinds =
      RunNumbrill({"-s1", "-n40", "--rechenarten=/-"}, Answers(40, "1"));
  // `rest` can be reused, as ReadTasks replaces its contents.
  const auto divisions_and_differences =
      ReadTasks(two_kinds.output, {0, 10, 1, std::nullopt}, rest);
  ASSERT_EQ(divisions_and_differences.size(), 40U);
  for (const auto& task : divisions_and_differences) {
    EXPECT_TRUE(task.task.op == "div" || task.task.op == "-") << task.task.op;
  }
}

TEST(NumbrillOptions, TheTimeFollowsTheScore) {
  const e2e::Outcome outcome =
      RunNumbrill({"-s1", "-n2", "-z"}, Answers(2, "3") + "\r\n");
  // [\s\S] stands for any character including line ends, which a plain dot would not match.
  // regex_match must cover the whole output, so the time has to be the last line. The score is
  // left open as 0 to 2 because the tasks are random.
  const std::regex ending(
      "[\\s\\S]*\r\n\r\nVon 2 Aufgaben haben Sie [0-2] richtig "
      "beantwortet\\.\r\n"
      "Zeit: [0-9]+\\.[0-9] Sekunden, [0-9]+\\.[0-9] Sekunden je Aufgabe\r\n");
  EXPECT_TRUE(std::regex_match(outcome.output, ending)) << outcome.output;
  EXPECT_EQ(outcome.exit_code, 0);
}

// Every number and result of a range's tasks lies in the range.
TEST(NumbrillOptions, ARangeHoldsEveryNumberAndResult) {
  // A single number N means 0 to N, as the check for "-b 20" shows. The other cases cover the
  // widest range allowed, a range that ends at 0, and a fixed number together with a choice of
  // kinds.
  const struct {
    std::vector<std::string> arguments;
    e2e::TaskCheck check;
  } cases[] = {
      {{"-b", "20", "-n", "200"}, {0, 20, 5, std::nullopt}},
      {{"--bereich=-1000000:1000000", "-n", "100"},
       {-1000000, 1000000, 5, std::nullopt}},
      {{"-b", "-3:0", "-n", "100"}, {-3, 0, 5, std::nullopt}},
      {{"-b", "1000", "-r", "+-", "-k", "250", "-n", "50"}, {0, 1000, 5, 250}},
  };
  for (const auto& c : cases) {
    // 200 answers are enough for the longest run, and the shorter ones leave the rest unread. The
    // typed answer may lie outside the range, as 5 does for -3:0.
    const e2e::Outcome outcome = RunNumbrill(c.arguments, Answers(200, "5"));
    std::vector<std::string> rest;
    const auto tasks = ReadTasks(outcome.output, c.check, rest);
    // 50 is the smallest task count among the cases, so this one bound serves them all.
    EXPECT_GE(tasks.size(), 50U);
    EXPECT_EQ(outcome.exit_code, 0);
  }
}

// The times tables: both factors, or the divisor and the quotient, from 1
// to 10, with no remainder; -k fixes the row.
TEST(NumbrillOptions, TheTimesTablesKeepToOneToTen) {
  const struct {
    std::vector<std::string> arguments;
    std::optional<std::int64_t> row;
  } cases[] = {
      {{"-e", "-n", "300"}, std::nullopt},
      {{"--einmaleins", "-k", "7", "-n", "100"}, 7},
      {{"-e", "-r", ":", "-n", "100"}, std::nullopt},
  };
  for (const auto& c : cases) {
    const e2e::Outcome outcome = RunNumbrill(c.arguments, Answers(300, "7"));
    std::vector<std::string> rest;
    // The numbers may reach 100 because a dividend can be as large as 10 times 10. The tighter
    // limit on the factors is checked in the loop below.
    const auto tasks = ReadTasks(outcome.output, {1, 100, 7, c.row}, rest);
    ASSERT_GE(tasks.size(), 100U);
    std::set<std::string> kinds;
    for (const auto& task : tasks) {
      const e2e::Term& term = task.task;
      kinds.insert(term.op);
      // In a division the left number is the product, so the quotient is held to 1 to 10 in its
      // place: 56 div 7 gives 8.
      const std::int64_t left =
          term.op == "div" ? term.left / term.right : term.left;
      EXPECT_TRUE(term.op == "*" || term.op == "div") << term.op;
      EXPECT_GE(left, 1);
      EXPECT_LE(left, 10);
      EXPECT_LE(term.right, 10);
      if (term.op == "div") {
        EXPECT_EQ(term.left % term.right, 0);
      }
    }
    // This looks for -r only in second place, so a new case that limits the kinds must put it
    // there. The other cases rely on their hundred or more random tasks showing both kinds.
    EXPECT_EQ(kinds.size(), c.arguments[1] == "-r" ? 1U : 2U);
    EXPECT_EQ(outcome.exit_code, 0);
  }
}

// With -g a typo is asked for again, and the run goes on to its score.
TEST(NumbrillOptions, APatientRunForgivesATypo) {
  // "zwei" is a typo at the menu and "1" then picks the level. "1o" is a typo in task 1, and the
  // ten answers after it serve the ten tasks posed by default.
  const e2e::Outcome outcome =
      RunNumbrill({"-g"}, "zwei\r\n1\r\n1o\r\n" + Answers(10, "3"));
  // After the typo only the prompt is repeated, not the menu above it.
  EXPECT_TRUE(outcome.output.starts_with(
      kMenu + kPrompt + "Bitte wiederholen Sie Ihre Eingabe: \r\n" + kPrompt +
      "\r\nAufgabe 1: "))
      << outcome.output;
  const std::size_t first_prompt = outcome.output.find(" = ");
  ASSERT_NE(first_prompt, std::string::npos);
  // The task is random, so its prompt is cut out of the output: from the start of the line up to
  // and including " = ". The 2 skips the CR LF and the 3 below is the length of " = ".
  const std::size_t line_start = outcome.output.rfind("\r\n", first_prompt) + 2;
  const std::string prompt =
      outcome.output.substr(line_start, first_prompt + 3 - line_start);
  // 38 is the length of the request with its CR LF. It follows the prompt on the same line, since
  // piped input is not echoed, and then the same task must be asked again.
  EXPECT_EQ(outcome.output.substr(first_prompt + 3, 38 + prompt.size()),
            "Bitte wiederholen Sie Ihre Eingabe: \r\n" + prompt);
  EXPECT_NE(outcome.output.find("Von 10 Aufgaben haben Sie "),
            std::string::npos);
  EXPECT_EQ(outcome.exit_code, 0);
}

// One task is named in the singular.
TEST(NumbrillOptions, OneTaskInTheSingular) {
  // 99 is wrong for every level 1 task, so the score is known without a start value: with numbers
  // from 0 to 10, sums end at 20, and a product of 99 would need a factor of at least 11.
  const e2e::Outcome outcome = RunNumbrill({"-s1", "-n1"}, "99\r\n\r\n");
  EXPECT_TRUE(outcome.output.ends_with(
      "\r\n\r\nVon 1 Aufgabe haben Sie 0 richtig beantwortet.\r\n"))
      << outcome.output;
}

// The missed tasks come back with their own headers until answered right;
// with the answers all 0 they come back until the end of input.
TEST(NumbrillOptions, RepeatsEndWithTheInput) {
  // Five of the twelve zeros answer the tasks, which leaves seven for the repeats.
  const e2e::Outcome outcome =
      RunNumbrill({"-s", "3", "-n", "5", "-w"}, Answers(12, "0"));
  std::vector<std::string> rest;
  const auto tasks =
      ReadTasks(outcome.output, {-100, 100, 0, std::nullopt}, rest);
  // The number of repeats depends on how many random tasks happen to have the result 0, so only
  // the first five are certain.
  ASSERT_GE(tasks.size(), 5U);
  for (std::size_t i = 5; i < tasks.size(); ++i) {
    EXPECT_EQ(tasks[i].header, "Wiederholung");
    // Repeats are numbered from 1 again: index 5 is repeat 1.
    EXPECT_EQ(tasks[i].number, static_cast<std::int64_t>(i - 4));
  }
  ASSERT_EQ(rest.size(), 2U);
  EXPECT_TRUE(rest[0].starts_with("Von 5 Aufgaben haben Sie ")) << rest[0];
  // If twelve tasks were read, for example, the line must say 7. The score above it still speaks
  // of the five tasks posed at first.
  EXPECT_EQ(rest[1],
            "Benoetigte Wiederholungen: " + std::to_string(tasks.size() - 5));
  EXPECT_EQ(outcome.exit_code, 0);
}

// The run without options but the seed: all four kinds, from seed 4.
const std::string kSeed4Level3 =
    kMenu + kPrompt +
    "\r\n"
    "Aufgabe 1: (Ganzzahl-) Division\r\n"
    "28 div -88 = Richtig!\r\n"
    "\r\n"
    "Aufgabe 2: Multiplikation\r\n"
    "63 * 0 = Richtig!\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "62 * 0\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "64 * 0\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "61 * 0\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "65 * 0\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "60 * 0\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "66 * 0\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "59 * 0\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "67 * 0\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "58 * 0\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "68 * 0\r\n"
    "\r\n"
    "Aufgabe 3: Multiplikation\r\n"
    "-65 * 1 = Leider falsch!\r\n"
    "Richtig waere: -65 * 1 = -65\r\n"
    "\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "-60 * 1\r\n"
    "\r\n"
    "Aufgabe 4: (Ganzzahl-) Division\r\n"
    "-15 div 6 = Richtig!\r\n"
    "\r\n"
    "Aufgabe 5: (Ganzzahl-) Division\r\n"
    "-3 div 13 = Leider falsch!\r\n"
    "Richtig waere: -3 div 13 = 0\r\n"
    "\r\n"
    "\r\n"
    "Aufgabe 6: Multiplikation\r\n"
    "23 * -2 = Richtig!\r\n"
    "\r\n"
    "Aufgabe 7: (Ganzzahl-) Division\r\n"
    "-60 div -12 = Richtig!\r\n"
    "\r\n"
    "Aufgabe 8: (Ganzzahl-) Division\r\n"
    "93 div 99 = Leider falsch!\r\n"
    "Richtig waere: 93 div 99 = 0\r\n"
    "\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "99 div 93\r\n"
    "\r\n"
    "Aufgabe 9: Addition\r\n"
    "22 + -96 = Richtig!\r\n"
    "\r\n"
    "Aufgabe 10: Subtraktion\r\n"
    "58 - 85 = Richtig!\r\n"
    "\r\n"
    "Von 10 Aufgaben haben Sie 7 richtig beantwortet.\r\n";

// Level 1, four tasks of addition and division by 2, missed ones repeated.
const std::string kSeed4Options =
    kGreeting +
    "Aufgabe 1: (Ganzzahl-) Division\r\n"
    "2 div 2 = Leider falsch!\r\n"
    "Richtig waere: 2 div 2 = 1\r\n"
    "\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "2 - 2\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "2 - 2\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "1 div 2\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "2 div 3\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "0 div 2\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "2 div 4\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "-1 div 2\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "2 div 5\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "2 div 6\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "2 div -3\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "2 div 7\r\n"
    "\r\n"
    "Aufgabe 2: Addition\r\n"
    "2 + 2 = Leider falsch!\r\n"
    "Richtig waere: 2 + 2 = 4\r\n"
    "\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "1 + 2\r\n"
    "\r\n"
    "Aufgabe 3: (Ganzzahl-) Division\r\n"
    "5 div 2 = Richtig!\r\n"
    "\r\n"
    "Aufgabe 4: (Ganzzahl-) Division\r\n"
    "0 div 2 = Leider falsch!\r\n"
    "Richtig waere: 0 div 2 = 0\r\n"
    "\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "2 div 2\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "3 div 2\r\n"
    "\r\n"
    "Wiederholung 1: (Ganzzahl-) Division\r\n"
    "2 div 2 = Richtig!\r\n"
    "\r\n"
    "Wiederholung 2: Addition\r\n"
    "2 + 2 = Leider falsch!\r\n"
    "Richtig waere: 2 + 2 = 4\r\n"
    "\r\n"
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: \r\n"
    "3 + 2\r\n"
    "\r\n"
    "Wiederholung 3: (Ganzzahl-) Division\r\n"
    "0 div 2 = Richtig!\r\n"
    "\r\n"
    "Wiederholung 4: Addition\r\n"
    "2 + 2 = Richtig!\r\n"
    "\r\n"
    "Von 4 Aufgaben haben Sie 1 richtig beantwortet.\r\n"
    "Benoetigte Wiederholungen: 4\r\n";

TEST(NumbrillOptions, AStartValuePosesTheSameTasksInEveryBuild) {
  // The first 3 picks the level, and ten answers and a blank line follow. Three answers are wrong
  // on purpose: -60 for -65 * 1, 5 for -3 div 13 and 1 for 93 div 99, which gives the score of 7.
  // The answer -2 to -15 div 6 pins division that rounds toward zero; rounding down would give -3.
  const std::string input =
      "3\r\n0\r\n0\r\n-60\r\n-2\r\n5\r\n-46\r\n5\r\n1\r\n-74\r\n-27\r\n\r\n";
  const e2e::Outcome first = RunNumbrill({"--startwert=4"}, input);
  EXPECT_EQ(first.output, kSeed4Level3);
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_EQ(RunNumbrill({"--startwert", "4"}, input).output, first.output);
  // The same input with another seed must change the output, or a program that ignored the start
  // value could pass.
  EXPECT_NE(RunNumbrill({"--startwert=5"}, input).output, first.output);

  // The level comes from the options, so the first 0 already answers task 1. The answers 0, 3, 2,
  // 1 miss tasks 1, 2 and 4. In the repeats, 1, 5, 0 miss only 2 + 2, which returns once more and
  // is solved with 4. That makes four repeats, while the score stays at 1 of 4.
  const e2e::Outcome options = RunNumbrill(
      {"--startwert=4", "-s", "1", "-n", "4", "-r", "+:", "-k", "2", "-w"},
      "0\r\n3\r\n2\r\n1\r\n1\r\n5\r\n0\r\n4\r\n\r\n");
  EXPECT_EQ(options.output, kSeed4Options);
  EXPECT_EQ(options.exit_code, 0);
}

TEST(NumbrillOptions, TheLargestStartValue) {
  // This is 2 to the 64th minus 1, the last value accepted and one below the value refused in the
  // usage errors.
  const std::vector<std::string> arguments = {
      "--startwert=18446744073709551615", "-s2"};
  const e2e::Outcome first = RunNumbrill(arguments, Answers(10, "1"));
  EXPECT_EQ(first.exit_code, 0);
  // No transcript is pinned for this seed. Two equal runs show that the value is really used as a
  // seed, since randomly seeded runs would differ.
  EXPECT_EQ(RunNumbrill(arguments, Answers(10, "1")).output, first.output);
}

}  // namespace
