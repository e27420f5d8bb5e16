/*
 * Compares records byte for byte under scripted clocks, from a single row up to a whole dialogue.
 * The first tests call the row and setting functions directly with tables of cases. The next ones
 * drive AnswerRecord with a fake file that keeps each write apart, which shows when the header
 * goes out and what a refusal leaves behind. The last runs TrainingDialogue over typed input with
 * a seeded generator and a stepping clock, and compares the rows without their time.
 */
#include "numbrill/answer_record.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "consoleio/console_error.h"
#include "consoleio/program.h"
#include "consoleio/testing/memory_streams.h"
#include "gtest/gtest.h"
#include "numbrill/random_source.h"
#include "numbrill/training_dialogue.h"

namespace numbrill {
namespace {

using std::chrono::milliseconds;

// The last value is the offset from UTC in minutes: 60 is printed as +01:00.
constexpr LocalTime kEvening{2026, 12, 21, 19, 40, 5, 60};

// Covers the edges of a row: the largest 64-bit seed, a negative right operand, and division that
// truncates, where -7 div 2 is -3 and the answer -4 is wrong. Times round at half a tenth: 49 ms
// gives 0,0 and 50 ms gives 0,1; two hours stay in seconds as 7200,0.
TEST(AnswerRecord, RowsAreGermanCsv) {
  const struct {
    RecordedAnswer answer;
    std::string row;
  } cases[] = {
      {{kEvening,
        4,
        "Stufe 1",
        3,
        false,
        {Operator::kTimes, 7, 8},
        56,
        milliseconds(3449)},
       "2026-12-21T19:40:05+01:00;4;Stufe 1;3;nein;7 * 8;56;56;ja;3,4\r\n"},
      {{kEvening,
        18446744073709551615U,
        "Stufe 3",
        12,
        true,
        {Operator::kMinus, 4, -3},
        -1,
        milliseconds(12050)},
       "2026-12-21T19:40:05+01:00;18446744073709551615;Stufe 3;12;ja;"
       "4 - -3;7;-1;nein;12,1\r\n"},
      {{kEvening,
        0,
        "Stufe 2",
        1,
        false,
        {Operator::kDiv, -7, 2},
        -4,
        milliseconds(49)},
       "2026-12-21T19:40:05+01:00;0;Stufe 2;1;nein;-7 div 2;-3;-4;nein;"
       "0,0\r\n"},
      {{kEvening,
        7,
        "Stufe 2",
        1000,
        false,
        {Operator::kPlus, 0, 0},
        0,
        milliseconds(50)},
       "2026-12-21T19:40:05+01:00;7;Stufe 2;1000;nein;0 + 0;0;0;ja;0,1\r\n"},
      {{kEvening,
        7,
        "Stufe 2",
        2,
        false,
        {Operator::kPlus, 1, 2},
        3,
        std::chrono::hours(2)},
       "2026-12-21T19:40:05+01:00;7;Stufe 2;2;nein;1 + 2;3;3;ja;7200,0\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(RecordRow(c.answer), c.row);
}

TEST(AnswerRecord, TheHeaderNamesTheTenFields) {
  std::string_view header = kRecordHeader;
  EXPECT_TRUE(header.ends_with("\r\n"));
  EXPECT_EQ(std::count(header.begin(), header.end(), ';'), 9);
}

TEST(AnswerRecord, TheSettingNamesLevelRangeOrTimesTables) {
  // The bounds 0 to 10 come up three times with three names, so the flags must decide before the
  // bounds do: times tables first, then own_range, then a matching level.
  const struct {
    TaskRules rules;
    bool own_range;
    std::string setting;
  } cases[] = {
      {{{0, 10}, false, {}}, false, "Stufe 1"},
      {{{-100, 100}, false, 7}, false, "Stufe 3"},
      {{{0, 10}, false, {}}, true, "Bereich 0 bis 10"},
      {{{-20, 1000}, false, {}}, true, "Bereich -20 bis 1000"},
      {{{0, 10}, true, 7}, false, "Einmaleins"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RecordSetting(c.rules, c.own_range), c.setting);
  }
}

// Keeps each Append as the file would get it; refuses from the
// `refuse_from`-th on.
class FakeFile : public RecordFile {
 public:
  FakeFile(bool was_empty, std::size_t refuse_from = 1000)
      : was_empty_(was_empty), refuse_from_(refuse_from) {}

  bool WasEmpty() const override { return was_empty_; }
  int Append(std::string_view bytes) override {
    // The count covers accepted appends: with refuse_from 1 the first is taken and the second
    // refused, and as a refused one is not kept, later ones are refused too.
    if (appends.size() >= refuse_from_) return ENOSPC;
    appends.emplace_back(bytes);
    return 0;
  }

  std::vector<std::string> appends;

 private:
  bool was_empty_;
  std::size_t refuse_from_;
};

class FixedClock : public WallClock {
 public:
  LocalTime Now() override { return kEvening; }
};

TEST(AnswerRecord, EachAnswerIsOneWriteAndAnEmptyFileGetsTheHeaderFirst) {
  for (const bool was_empty : {true, false}) {
    FakeFile file(was_empty);
    FixedClock clock;
    AnswerRecord record(file, clock, 99);
    record.Add("Stufe 1", 1, false, {Operator::kPlus, 2, 3}, 5,
               milliseconds(1200));
    record.Add("Stufe 1", 1, true, {Operator::kPlus, 2, 3}, 4,
               milliseconds(800));
    const std::string first =
        "2026-12-21T19:40:05+01:00;99;Stufe 1;1;nein;2 + 3;5;5;ja;1,2\r\n";
    const std::string second =
        "2026-12-21T19:40:05+01:00;99;Stufe 1;1;ja;2 + 3;5;4;nein;0,8\r\n";
    // Comparing the whole list also checks the number of writes: header and first row share one,
    // the second row has its own.
    EXPECT_EQ(
        file.appends,
        (std::vector<std::string>{
            (was_empty ? std::string(kRecordHeader) : "") + first, second}));
  }
}

TEST(AnswerRecord, ARefusedWriteEndsTheRunAfterTheRowsBefore) {
  FakeFile file(false, 1);
  FixedClock clock;
  AnswerRecord record(file, clock, 1);
  record.Add("Stufe 1", 1, false, {Operator::kPlus, 2, 3}, 5, {});
  try {
    record.Add("Stufe 1", 2, false, {Operator::kPlus, 2, 3}, 5, {});
    ADD_FAILURE() << "no error";
  } catch (const consoleio::ConsoleError& error) {
    EXPECT_EQ(error.error_class(), consoleio::ErrorClass::kInOutError);
    EXPECT_EQ(error.number(), ENOSPC);
  }
  EXPECT_EQ(file.appends.size(), 1U);
}

// A clock that moves 1.25 seconds at each reading.
class SteppingClock : public Clock {
 public:
  std::chrono::nanoseconds Now() override {
    // Steps before returning, so two readings in a row are 1.25 s apart: 12.5 tenths, rounded up
    // to the "1,3" expected below. Another reading in between would make it "2,5".
    now_ += milliseconds(1250);
    return now_;
  }

 private:
  std::chrono::nanoseconds now_{0};
};

// The fields of a row after the time, without its CR LF.
std::string AfterTime(const std::string& row) {
  // The length takes off the time, its ';' and the CR LF: a row of 5 characters with the ';' at
  // index 1 keeps 5 - 1 - 3 = 1 character.
  return row.substr(row.find(';') + 1, row.size() - row.find(';') - 3);
}

// The dialogue gives a row to every answer, repeats included, with the
// number its header shows; the answers that the end of input gave get none.
TEST(AnswerRecord, TheDialogueRecordsEveryTypedAnswer) {
  // Seed 4, level 1, four tasks of addition and division by 2: 2 div 2,
  // 2 + 2, 5 div 2, 0 div 2; the first and the last answered right when
  // repeated, the second twice wrong, then the input ends.
  consoleio::testing::MemorySource source("0\r\n3\r\n2\r\n1\r\n1\r\n5\r\n0");
  consoleio::testing::MemorySink sink;
  SeededSource random(4);
  SteppingClock clock;
  FixedClock wall;
  FakeFile file(true);
  AnswerRecord record(file, wall, 4);
  TrainingSettings settings;
  settings.level = 1;
  settings.task_count = 4;
  settings.operations.count = 2;
  settings.operations.operators[0] = Operator::kPlus;
  settings.operations.operators[1] = Operator::kDiv;
  settings.right_operand = 2;
  settings.repeat_wrong = true;
  // Makes the run's own timer read the same clock, so the rows also show that its readings fall
  // outside the recorded span.
  settings.show_time = true;
  const int exit_code = consoleio::RunDialogue(
      source, sink, {"numbrill", false}, [&](consoleio::Console& console) {
        TrainingDialogue(console, random, settings, clock, &record);
      });
  EXPECT_EQ(exit_code, 0);
  std::vector<std::string> rows;
  for (const std::string& append : file.appends) {
    // The header shares the first append and holds ';' itself, so it must go before AfterTime
    // looks for the first one.
    rows.push_back(AfterTime(append.substr(
        append.starts_with(kRecordHeader) ? kRecordHeader.size() : 0)));
  }
  EXPECT_TRUE(file.appends.at(0).starts_with(kRecordHeader));
  // Seven answers give seven rows: four in the first round, then three repeats. The last "0" has
  // no line end and still counts; 2 + 2 is then due once more, but the input is used up and no row
  // is added.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "4;Stufe 1;1;nein;2 div 2;1;0;nein;1,3",
                      "4;Stufe 1;2;nein;2 + 2;4;3;nein;1,3",
                      "4;Stufe 1;3;nein;5 div 2;2;2;ja;1,3",
                      "4;Stufe 1;4;nein;0 div 2;0;1;nein;1,3",
                      "4;Stufe 1;1;ja;2 div 2;1;1;ja;1,3",
                      "4;Stufe 1;2;ja;2 + 2;4;5;nein;1,3",
                      "4;Stufe 1;3;ja;0 div 2;0;0;ja;1,3",
                  }));
  // The time line still counts every answer, the timer's readings passed on.
  EXPECT_NE(sink.bytes().find("Zeit: "), std::string::npos);
}

}  // namespace
}  // namespace numbrill
