// numbrill's worksheet (-a) against its dialogue: the same options and
// start value must pose the same tasks, in the same order, on paper and on
// the screen; the sheet's key must give each task's result.
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/numbrill_transcript.h"
#include "tests/run_binary.h"

namespace {

const std::string kTerm = "-?[0-9]+ (?:\\+|-|\\*|div) -?[0-9]+";

e2e::Outcome RunNumbrill(const std::vector<std::string>& arguments,
                         const std::string& input = "") {
  return e2e::RunCommand(NUMBRILL_PATH, arguments, input);
}

// The tasks of a dialogue, in the order posed: each prompt line shows one.
std::vector<std::string> DialogueTasks(const std::string& output) {
  static const std::regex prompt("(" + kTerm +
                                 ") = (?:Richtig!|Leider falsch!)");
  std::vector<std::string> tasks;
  std::smatch match;
  for (const std::string& line : e2e::Lines(output)) {
    if (std::regex_match(line, match, prompt)) tasks.push_back(match[1]);
  }
  return tasks;
}

// One task of the sheet or its key: its number, its text, what follows the
// "=" (the line to write on, or the result).
struct SheetTask {
  long number;
  std::string task;
  std::string after;
};

std::vector<SheetTask> SheetTasks(const std::string& part,
                                  const std::string& after) {
  static const std::regex empty("");
  const std::regex cell("([0-9]+)\\) (" + kTerm + ") *= (" + after + ")");
  std::vector<SheetTask> tasks;
  for (std::sregex_iterator it(part.begin(), part.end(), cell), end; it != end;
       ++it) {
    tasks.push_back({std::stol((*it)[1]), (*it)[2], (*it)[3]});
  }
  return tasks;
}

// The sheet of `arguments` with -a, taken apart and checked for its form:
// the head, the tasks numbered from 1, the form feed, the key with each
// task's result in the same order. Returns the tasks' texts; `run_line` gets
// the head's command line.
std::vector<std::string> ReadSheet(std::vector<std::string> arguments,
                                   std::string* run_line = nullptr) {
  arguments.push_back("-a");
  const e2e::Outcome sheet = RunNumbrill(arguments);
  EXPECT_EQ(sheet.exit_code, 0);
  EXPECT_EQ(sheet.error, "");
  const std::size_t form_feed = sheet.output.find("\r\n\f");
  EXPECT_NE(form_feed, std::string::npos) << sheet.output;
  if (form_feed == std::string::npos) return {};
  const std::string tasks_part = sheet.output.substr(0, form_feed + 2);
  const std::string key_part = sheet.output.substr(form_feed + 3);
  const std::vector<std::string> head = e2e::Lines(tasks_part);
  EXPECT_TRUE(head.at(0).starts_with("Name: ")) << head[0];
  EXPECT_NE(head.at(0).find("Datum: "), std::string::npos) << head[0];
  EXPECT_TRUE(head.at(1).starts_with("Aufgaben von: numbrill ")) << head[1];
  EXPECT_EQ(head.at(2), "");
  const std::vector<std::string> key_head = e2e::Lines(key_part);
  EXPECT_EQ(key_head.at(0), "Loesungen");
  EXPECT_EQ(key_head.at(1), head[1]);
  if (run_line != nullptr) {
    *run_line = head[1].substr(std::string("Aufgaben von: ").size());
  }
  for (const std::string& line : e2e::Lines(sheet.output)) {
    EXPECT_LE(line.size(), 80U) << line;
  }

  const std::vector<SheetTask> tasks = SheetTasks(tasks_part, "_+");
  const std::vector<SheetTask> key = SheetTasks(key_part, "-?[0-9]+");
  EXPECT_EQ(tasks.size(), key.size());
  std::vector<std::string> texts;
  static const std::regex term("(-?[0-9]+) (\\+|-|\\*|div) (-?[0-9]+)");
  for (std::size_t i = 0; i < tasks.size() && i < key.size(); ++i) {
    EXPECT_EQ(tasks[i].number, static_cast<long>(i + 1));
    EXPECT_EQ(key[i].number, tasks[i].number);
    EXPECT_EQ(key[i].task, tasks[i].task);
    std::smatch match;
    if (std::regex_match(tasks[i].task, match, term)) {
      const e2e::Term parts{std::stoll(match[1]), match[2],
                            std::stoll(match[3])};
      EXPECT_EQ(key[i].after, std::to_string(e2e::ValueOf(parts)))
          << tasks[i].task;
    }
    texts.push_back(tasks[i].task);
  }
  return texts;
}

// The words of a command line as a shell would split this one: blanks
// only, since the sheet's line needs no quotes.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::string Zeros(int count) {
  std::string input;
  for (int i = 0; i < count; ++i) input += "0\r\n";
  return input;
}

TEST(NumbrillSheet, TheSheetPosesTheRunsTasks) {
  const struct {
    std::vector<std::string> arguments;
    int count;
  } cases[] = {
      {{"-s", "1", "--startwert=4"}, 10},
      {{"-s3", "-n", "30", "--startwert=99"}, 30},
      {{"-s", "2", "-r", "x", "-k", "7", "-n", "20", "--startwert=2026"}, 20},
      {{"--stufe=3", "-r", "-:", "-k", "-3", "-n", "12", "--startwert=1"}, 12},
      {{"-s2", "-n1", "--startwert=18446744073709551615"}, 1},
      {{"-s1", "-n", "1000", "-r", "+", "--startwert=0"}, 1000},
      {{"-b", "20", "-n", "25", "--startwert=20"}, 25},
      {{"--bereich=-1000:1000", "-r", "x:", "-n", "16", "--startwert=21"}, 16},
      {{"-b", "-1000000:1000000", "-k", "-999999", "-n", "8", "--startwert=2"},
       8},
      {{"-e", "-n", "30", "--startwert=22"}, 30},
      {{"--einmaleins", "-k", "7", "-r", ":", "-n", "10", "--startwert=23"},
       10},
      // Repeats and the time change the run, not its tasks.
      {{"-s1", "-n", "5", "-w", "-z", "--startwert=5"}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    std::string run_line;
    const std::vector<std::string> sheet = ReadSheet(c.arguments, &run_line);
    EXPECT_EQ(sheet.size(), static_cast<std::size_t>(c.count));
    const e2e::Outcome run = RunNumbrill(c.arguments, Zeros(c.count) + "\r\n");
    std::vector<std::string> posed = DialogueTasks(run.output);
    posed.resize(std::min<std::size_t>(posed.size(), c.count));
    EXPECT_EQ(sheet, posed);
    // The head's command line poses them again.
    const std::vector<std::string> words = Words(run_line);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words[0], "numbrill");
    EXPECT_EQ(ReadSheet({words.begin() + 1, words.end()}), sheet) << run_line;
  }
}

// Without --startwert the sheet names the start value it drew, and that
// value poses the same tasks in the dialogue.
TEST(NumbrillSheet, TheDrawnStartValueIsNamed) {
  std::string run_line;
  const std::vector<std::string> sheet =
      ReadSheet({"-s", "3", "-n", "15"}, &run_line);
  ASSERT_EQ(sheet.size(), 15U);
  const std::regex named("numbrill -s 3 -n 15 --startwert=[0-9]+");
  EXPECT_TRUE(std::regex_match(run_line, named)) << run_line;
  std::vector<std::string> words = Words(run_line);
  words.erase(words.begin());
  EXPECT_EQ(DialogueTasks(RunNumbrill(words, Zeros(15)).output), sheet);
  // A second sheet, drawn anew, poses other tasks.
  EXPECT_NE(ReadSheet({"-s", "3", "-n", "15"}), sheet);
}

TEST(NumbrillSheet, UsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    std::string line;
  } cases[] = {
      {{"-a"},
       "numbrill: Arbeitsblatt verlangt eine Stufe (-s), einen Bereich (-b) "
       "oder das Einmaleins (-e)"},
      {{"-a", "-s1", "-p", "x.csv"},
       "numbrill: --arbeitsblatt und --protokoll schlie\337en einander "
       "aus"},
      {{"--auswertung=x.csv", "-s1"},
       "numbrill: --auswertung nimmt keine weiteren Optionen an"},
      {{"--arbeitsblatt=ja", "-s1"},
       "numbrill: Option nimmt keinen Wert an: --arbeitsblatt=ja"},
  };
  for (const auto& c : cases) {
    const e2e::Outcome outcome = RunNumbrill(c.arguments);
    EXPECT_TRUE(outcome.error.starts_with(c.line + "\r\n")) << outcome.error;
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.exit_code, 2);
  }
}

}  // namespace
