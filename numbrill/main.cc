// numbrill: an arithmetic trainer at the console.
#include <memory>
#include <variant>

#include "consoleio/console.h"
#include "consoleio/program.h"
#include "consoleio/usage.h"
#include "numbrill/answer_record.h"
#include "numbrill/clock.h"
#include "numbrill/command_line.h"
#include "numbrill/local_time.h"
#include "numbrill/random_source.h"
#include "numbrill/record_summary.h"
#include "numbrill/training_dialogue.h"
#include "numbrill/worksheet.h"

namespace {

// Picks one of three runs from the settings, and its return value is the run's own. The summary is
// tested first, so it opens no record and draws no seed; a worksheet comes before the dialogue and
// uses neither clock.
int Train(int argc, char** argv, const numbrill::TrainingSettings& settings) {
  // With argc 0 there is no program name to read, so a null pointer stands for it.
  const char* argv0 = argc > 0 ? argv[0] : nullptr;
  if (settings.summary_file) {
    return numbrill::RunRecordSummary(argv0, numbrill::kProgramName,
                                      *settings.summary_file);
  }
  // The record's file is opened before the dialogue starts: a file that
  // cannot be had is a usage error.
  std::unique_ptr<numbrill::RecordFile> record_file;
  if (settings.record_file) {
    auto opened = numbrill::OpenRecord(*settings.record_file);
    if (const auto* problem = std::get_if<consoleio::Problem>(&opened)) {
      return consoleio::EndBeforeDialogue(*problem, numbrill::kProgramName);
    }
    // The Problem case has returned above, so the variant holds the file here; Train owns it from
    // now on.
    record_file = std::move(std::get<0>(opened));
  }
  // Seeded before anything is written, once per run.
  const std::uint64_t seed =
      settings.seed ? *settings.seed : numbrill::SeedFromClock();
  numbrill::SeededSource random(seed);
  if (settings.worksheet) {
    return consoleio::RunProgram(argv0, [&](consoleio::Console& console) {
      numbrill::WriteWorksheet(console, random, settings, seed);
    });
  }
  numbrill::MonotonicClock clock;
  numbrill::SystemWallClock wall_clock;
  // Stays null without a record file, and the dialogue is then passed a null pointer. Declared
  // after the file and the wall clock, so it is destroyed before them.
  std::unique_ptr<numbrill::AnswerRecord> record;
  if (record_file != nullptr) {
    record = std::make_unique<numbrill::AnswerRecord>(*record_file, wall_clock,
                                                      seed);
  }
  return consoleio::RunProgram(argv0, [&](consoleio::Console& console) {
    numbrill::TrainingDialogue(console, random, settings, clock, record.get());
  });
}

int Start(int argc, char** argv) {
  return consoleio::RunCommandLine(
      argc, argv, numbrill::kProgramName, numbrill::ParseCommandLine,
      [&](const numbrill::TrainingSettings& settings) {
        return Train(argc, argv, settings);
      });
}

}  // namespace

int main(int argc, char** argv) {
  return consoleio::RunMain(argc, argv, Start);
}
