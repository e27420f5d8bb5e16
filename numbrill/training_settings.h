// What numbrill's command line may change in a run. The defaults are the
// dialogue of a run without arguments: the level from the menu, ten tasks of
// all four kinds with operands drawn by their own rules, no repeats, no time,
// and a seed from the clock.
#ifndef NUMBRILL_TRAINING_SETTINGS_H_
#define NUMBRILL_TRAINING_SETTINGS_H_

#include <cstdint>
#include <optional>
#include <string>

#include "numbrill/levels.h"
#include "numbrill/operators.h"

namespace numbrill {

// The number of tasks of a run without arguments, and the most a run may
// pose.
inline constexpr std::int32_t kDefaultTaskCount = 10;
inline constexpr std::int32_t kMaxTaskCount = 1000;

// At most one of level, range and times_tables is given; with none of them
// the menu asks for the level.
struct TrainingSettings {
  // 1 to 3.
  std::optional<std::int32_t> level;
  // A range of the user's own in place of a level's; IsDrawableRange.
  std::optional<Range> range;
  // The times tables in place of a level: only multiplication and division
  // among the operations.
  bool times_tables = false;
  // 1 to kMaxTaskCount.
  std::int32_t task_count = kDefaultTaskCount;
  OperatorChoice operations;
  // The right operand of every task; within the level's range (or the
  // range, or 1 to 10 for the times tables), and not 0 when division is
  // among the operations. Without any of them, the menu takes only a level
  // whose range holds it.
  std::optional<std::int32_t> right_operand;
  // The tasks answered wrongly are asked again at the end until answered
  // right.
  bool repeat_wrong = false;
  // The time taken is written after the score.
  bool show_time = false;
  // A token that is no number is asked for again instead of ending the run.
  bool patient = false;
  // The random source's seed; from the clock when empty.
  std::optional<std::uint64_t> seed;
  // The tasks go to a worksheet instead of the dialogue (-a); requires a
  // level.
  bool worksheet = false;
  // The file that gets a row for every answered task (-p).
  std::optional<std::string> record_file;
  // A record to sum up (--auswertung), in place of any run.
  std::optional<std::string> summary_file;
};

}  // namespace numbrill

#endif  // NUMBRILL_TRAINING_SETTINGS_H_
