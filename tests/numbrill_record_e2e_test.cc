// numbrill's record of answers (-p) and its summary (--auswertung), run as
// a teacher runs them: scripted runs append their rows to a file, one run
// cut off by the end of input, one whose file refuses; then the summary of
// what they wrote is held to a count of our own.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/numbrill_transcript.h"
#include "tests/run_binary.h"

namespace {

const std::string kHeader =
    "Zeit;Startwert;Stufe oder Bereich;Nummer;Wiederholung;Aufgabe;Ergebnis;"
    "Antwort;Richtig;Sekunden";

e2e::Outcome RunNumbrill(const std::vector<std::string>& arguments,
                         const std::string& input = "",
                         const e2e::RunOptions& options = {}) {
  return e2e::RunCommand(NUMBRILL_PATH, arguments, input, options);
}

// A file of the test's own, missing at first.
std::string FreshPath(const std::string& name) {
  std::string path =
      (std::filesystem::path(::testing::TempDir()) / name).string();
  std::remove(path.c_str());
  return path;
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The ';' fields of a row.
std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (std::size_t end; (end = row.find(';', at)) != std::string::npos;
       at = end + 1) {
    fields.push_back(row.substr(at, end - at));
  }
  fields.push_back(row.substr(at));
  return fields;
}

// A task as the record's row must show it, from the run's transcript.
struct Answered {
  std::string number;
  std::string repeat;
  std::string task;
  std::string result;
  std::string answer;
  std::string right;
};

std::string TermText(const e2e::Term& term) {
  return std::to_string(term.left) + " " + term.op + " " +
         std::to_string(term.right);
}

// The answered tasks of a transcript with the given answers, in order, each
// with the number its header shows.
std::vector<Answered> AnsweredTasks(const std::string& output,
                                    const std::vector<std::string>& answers) {
  const std::vector<std::string> lines = e2e::Lines(output);
  std::vector<Answered> answered;
  std::size_t at = 0;
  while (at < lines.size() && !lines[at].starts_with("Aufgabe ")) ++at;
  while (answered.size() < answers.size() && at < lines.size() &&
         (lines[at].starts_with("Aufgabe ") ||
          lines[at].starts_with("Wiederholung "))) {
    const auto task = e2e::ReadTask(lines, at);
    if (!task) break;
    answered.push_back({std::to_string(task->number),
                        task->header == "Wiederholung" ? "ja" : "nein",
                        TermText(task->task),
                        std::to_string(e2e::ValueOf(task->task)),
                        answers[answered.size()], task->right ? "ja" : "nein"});
  }
  return answered;
}

// Checks the rows of a record against the answered tasks, and the fields
// the transcript cannot give against their form.
void ExpectRows(const std::vector<std::string>& rows,
                const std::vector<Answered>& answered, const std::string& seed,
                const std::string& setting) {
  static const std::regex time(
      "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:"
      "[0-9]{2}");
  static const std::regex seconds("[0-9]+,[0-9]");
  ASSERT_EQ(rows.size(), answered.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i]);
    const std::vector<std::string> f = Fields(rows[i]);
    ASSERT_EQ(f.size(), 10U);
    EXPECT_TRUE(std::regex_match(f[0], time));
    EXPECT_EQ(f[1], seed);
    EXPECT_EQ(f[2], setting);
    EXPECT_EQ(f[3], answered[i].number);
    EXPECT_EQ(f[4], answered[i].repeat);
    EXPECT_EQ(f[5], answered[i].task);
    EXPECT_EQ(f[6], answered[i].result);
    EXPECT_EQ(f[7], answered[i].answer);
    EXPECT_EQ(f[8], answered[i].right);
    EXPECT_TRUE(std::regex_match(f[9], seconds));
  }
}

std::string Input(const std::vector<std::string>& answers) {
  std::string input;
  for (const std::string& answer : answers) input += answer + "\r\n";
  return input + "\r\n";
}

// The rows after the header, which must be the first line.
std::vector<std::string> Rows(const std::string& record) {
  std::vector<std::string> lines = e2e::Lines(record);
  EXPECT_TRUE(record.ends_with("\r\n"));
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return {};
  EXPECT_EQ(lines[0], kHeader);
  return {lines.begin() + 1, lines.end()};
}

TEST(NumbrillRecord, EachAnswerIsARowAndTheFileGrows) {
  const std::string path = FreshPath("numbrill_record_rows.csv");
  // Four tasks, each one wrong at first, so that all come again.
  const std::vector<std::string> arguments = {"--startwert=4",
                                              "-s",
                                              "1",
                                              "-n",
                                              "4",
                                              "-r",
                                              "+:",
                                              "-k",
                                              "2",
                                              "-w",
                                              "-p",
                                              path};
  const std::vector<std::string> answers = {"0", "3", "2", "1",
                                            "1", "5", "0", "4"};
  const e2e::Outcome first = RunNumbrill(arguments, Input(answers));
  EXPECT_EQ(first.exit_code, 0);
  EXPECT_EQ(first.error, "");
  const std::vector<Answered> answered = AnsweredTasks(first.output, answers);
  EXPECT_EQ(answered.size(), 8U);
  ExpectRows(Rows(Contents(path)), answered, "4", "Stufe 1");

  // A second run appends, with no second header.
  const e2e::Outcome second = RunNumbrill(arguments, Input(answers));
  EXPECT_EQ(second.output, first.output);
  std::vector<Answered> twice = answered;
  twice.insert(twice.end(), answered.begin(), answered.end());
  ExpectRows(Rows(Contents(path)), twice, "4", "Stufe 1");
}

// The menu's level goes into the rows; a run cut off by the end of input
// keeps the rows of the tasks answered before, and no row stands for a
// task whose answer the input never gave.
TEST(NumbrillRecord, ARunCutOffKeepsItsAnswers) {
  const std::string path = FreshPath("numbrill_record_cut.csv");
  std::ofstream(path, std::ios::binary) << "";  // empty: the header comes
  const std::vector<std::string> answers = {"7", "-3", "12"};
  const e2e::Outcome run =
      RunNumbrill({"--protokoll=" + path, "--startwert=77", "-n", "6"},
                  "3\r\n7\r\n-3\r\n12");
  EXPECT_EQ(run.exit_code, 0);
  ExpectRows(Rows(Contents(path)), AnsweredTasks(run.output, answers), "77",
             "Stufe 3");
}

// A range and the times tables are named in the rows as they were asked.
TEST(NumbrillRecord, RangesAndTimesTablesAreNamed) {
  const struct {
    std::vector<std::string> arguments;
    std::string setting;
  } cases[] = {
      {{"-b", "-20:20"}, "Bereich -20 bis 20"},
      {{"--bereich=1000"}, "Bereich 0 bis 1000"},
      {{"-e", "-k", "7"}, "Einmaleins"},
  };
  for (const auto& c : cases) {
    const std::string path = FreshPath("numbrill_record_setting.csv");
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"-n", "3", "--startwert=8", "-p", path});
    const std::vector<std::string> answers = {"1", "2", "3"};
    const e2e::Outcome run = RunNumbrill(arguments, Input(answers));
    EXPECT_EQ(run.exit_code, 0);
    ExpectRows(Rows(Contents(path)), AnsweredTasks(run.output, answers), "8",
               c.setting);
  }
}

TEST(NumbrillRecord, AFileThatCannotBeOpenedIsAUsageError) {
  const std::string missing =
      (std::filesystem::path(::testing::TempDir()) / "no_such_dir" / "p.csv")
          .string();
  const e2e::Outcome outcome = RunNumbrill({"-s1", "-p", missing}, "1\r\n");
  EXPECT_EQ(outcome.output, "");
  EXPECT_EQ(outcome.exit_code, 2);
#if defined(_WIN32)
  // Windows calls a missing directory a path not found, which the message
  // table has as a bad file name.
  const std::string reason = "Ung\374ltiger Dateiname";
#else
  const std::string reason = "Datei nicht gefunden";
#endif
  EXPECT_TRUE(outcome.error.starts_with(
      "numbrill: Protokoll kann nicht ge\366ffnet werden (" + reason +
      "): " + missing + "\r\n"))
      << outcome.error;
}

#if !defined(_WIN32)
// `record` with each row's time and seconds emptied: two runs of the same
// tasks differ only there, when a second turns between them.
std::string WithoutClock(const std::string& record) {
  std::string kept;
  std::size_t at = 0;
  for (std::size_t end; (end = record.find("\r\n", at)) != std::string::npos;
       at = end + 2) {
    std::vector<std::string> fields = Fields(record.substr(at, end - at));
    fields.front().clear();
    fields.back().clear();
    for (const std::string& field : fields) kept += field + ";";
    kept += "\r\n";
  }
  return kept + record.substr(at);
}

int Verdicts(const std::string& output) {
  int verdicts = 0;
  for (const std::string& line : e2e::Lines(output)) {
    if (line.ends_with(" = Richtig!") || line.ends_with(" = Leider falsch!")) {
      ++verdicts;
    }
  }
  return verdicts;
}

// A write the system refuses ends the run with the failure report, after
// the rows already written.
TEST(NumbrillRecord, ARefusedWriteEndsTheRun) {
  const std::string path = FreshPath("numbrill_record_full.csv");
  const std::vector<std::string> arguments = {"-s", "1", "--startwert=3", "-p",
                                              path};
  const std::string input = "1\r\n2\r\n3\r\n";
  ASSERT_EQ(RunNumbrill(arguments, input).exit_code, 0);
  const std::string record = Contents(path);
  const std::size_t first_write = record.find("\r\n", kHeader.size() + 2) + 2;
  // Room for the first write (the header and the first row), none for more.
  std::remove(path.c_str());
  e2e::RunOptions options;
  options.file_size_limit = static_cast<long>(first_write);
  const e2e::Outcome run = RunNumbrill(arguments, input, options);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(Verdicts(run.output), 2);
  EXPECT_NE(run.output.find("EInOutError"), std::string::npos) << run.output;
  EXPECT_EQ(WithoutClock(Contents(path)),
            WithoutClock(record.substr(0, first_write)));

  const e2e::Outcome full =
      RunNumbrill({"-s", "1", "-p", "/dev/full"}, "1\r\n2\r\n");
  EXPECT_EQ(full.exit_code, 1);
  EXPECT_EQ(Verdicts(full.output), 1);
  EXPECT_NE(full.output.find("EInOutError"), std::string::npos);
}
#endif

// Counts of our own over the transcripts, to hold the summary to.
struct OwnCount {
  std::map<std::string, int> tasks;  // by operator
  std::map<std::string, int> right;
};

TEST(NumbrillRecord, TheSummaryOfRealRuns) {
  const std::string path = FreshPath("numbrill_record_summary.csv");
  OwnCount count;
  for (const char* seed : {"11", "12", "13"}) {
    const std::vector<std::string> answers = {"0", "1", "2", "3", "0",
                                              "1", "2", "3", "0", "1"};
    const e2e::Outcome run =
        RunNumbrill({"-s", "1", "--startwert=" + std::string(seed), "-p", path},
                    Input(answers));
    ASSERT_EQ(run.exit_code, 0);
    for (const Answered& a : AnsweredTasks(run.output, answers)) {
      // "x op y": the operator stands between the two blanks.
      const std::size_t first_blank = a.task.find(' ');
      const std::string op =
          a.task.substr(first_blank + 1, a.task.rfind(' ') - first_blank - 1);
      ++count.tasks[op];
      count.right[op] += a.right == "ja" ? 1 : 0;
    }
  }
  const e2e::Outcome summary = RunNumbrill({"--auswertung=" + path});
  EXPECT_EQ(summary.exit_code, 0);
  EXPECT_EQ(summary.error, "");
  const std::map<std::string, std::string> names = {{"+", "Addition"},
                                                    {"-", "Subtraktion"},
                                                    {"*", "Multiplikation"},
                                                    {"div", "Division"}};
  int total = 0;
  for (const auto& [op, name] : names) {
    const std::regex line(name +
                          " +([0-9]+) +([0-9]+,[0-9] %|-) +([0-9]+,[0-9]|-)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(summary.output, match, line)) << name;
    EXPECT_EQ(std::stoi(match[1]), count.tasks[op]) << name;
    total += count.tasks[op];
    if (count.tasks[op] > 0) {
      const int tenths =
          (2000 * count.right[op] + count.tasks[op]) / (2 * count.tasks[op]);
      EXPECT_EQ(match[2].str(), std::to_string(tenths / 10) + "," +
                                    std::to_string(tenths % 10) + " %");
    }
  }
  EXPECT_EQ(total, 30);
  const std::regex runs("\r\n[0-9]{4}-[0-9]{2}-[0-9]{2} +3\r\n");
  EXPECT_TRUE(std::regex_search(summary.output, runs)) << summary.output;

  // A damaged row is named with its line, and the rest still counts.
  std::ofstream(path, std::ios::app | std::ios::binary)
      << "2026-12-21T10:00:00+01:00;1;Stufe 1;1;nein;2 + 2;4;vier;nein;1,0"
         "\r\n";
  const e2e::Outcome damaged = RunNumbrill({"--auswertung", path});
  EXPECT_EQ(damaged.exit_code, 1);
  EXPECT_EQ(damaged.error,
            "numbrill: " + path + ":32: Zeile nicht lesbar (Antwort)\r\n");
  EXPECT_EQ(damaged.output, summary.output);
}

TEST(NumbrillRecord, ASummaryOfNoFileIsAUsageError) {
  const std::string path = FreshPath("numbrill_record_none.csv");
  const e2e::Outcome outcome = RunNumbrill({"--auswertung=" + path});
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_EQ(outcome.output, "");
  EXPECT_TRUE(outcome.error.starts_with(
      "numbrill: Protokoll kann nicht gelesen werden (Datei nicht gefunden): " +
      path + "\r\n"))
      << outcome.error;
}

}  // namespace
