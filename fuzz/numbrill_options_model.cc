#include "fuzz/numbrill_options_model.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "consoleio/number_syntax.h"
#include "fuzz/command_line_model.h"
#include "fuzz/fuzz_check.h"

namespace fuzz {

namespace {

using Kind = NumbrillOutcome::Kind;
using numbrill::Operator;

// numbrill's options, in the model's own order.
enum Option : std::size_t {
  kHelp,
  kVersion,
  kLevel,
  kTaskCount,
  kOperations,
  kNumber,
  kRepeat,
  kTime,
  kSeed,
  kWorksheet,
  kRecord,
  kSummary,
  kRange,
  kTimesTables,
  kPatient,
  kOptionCount
};

constexpr ModelOption kOptions[] = {
    {'h', "help", false},        {'V', "version", false},
    {'s', "stufe", true},        {'n', "aufgaben", true},
    {'r', "rechenarten", true},  {'k', "zahl", true},
    {'w', "wiederholen", false}, {'z', "zeit", false},
    {'\0', "startwert", true},   {'a', "arbeitsblatt", false},
    {'p', "protokoll", true},    {'\0', "auswertung", true},
    {'b', "bereich", true},      {'e', "einmaleins", false},
    {'g', "geduldig", false},
};
// One entry per option, in the order of the enum.
static_assert(std::size(kOptions) == kOptionCount);

// The bounds as the help text states them, written here apart from the
// program's constants.
struct Bounds {
  std::int32_t low;
  std::int32_t high;
};
constexpr Bounds kLevelNumbers{1, 3};
constexpr Bounds kTaskCounts{1, 1000};
constexpr Bounds kLevelRanges[] = {{0, 10}, {0, 100}, {-100, 100}};
constexpr Bounds kEveryLevel{-100, 100};
constexpr Bounds kRangeBounds{-1000000, 1000000};
constexpr Bounds kTimesTable{1, 10};

std::optional<std::int32_t> IntegerIn(std::string_view text, Bounds bounds) {
  const std::optional<std::int32_t> value = consoleio::ParseInteger(text);
  if (!value || *value < bounds.low || *value > bounds.high) {
    return std::nullopt;
  }
  return value;
}

// Decimal digits alone, at most 2^64 - 1, compared as digit strings.
std::optional<std::uint64_t> Seed(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::string_view digits =
      text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
  constexpr std::string_view kLargest = "18446744073709551615";
  if (digits.size() > kLargest.size() ||
      (digits.size() == kLargest.size() && digits > kLargest)) {
    return std::nullopt;
  }
  std::uint64_t seed = 0;
  for (char c : digits) seed = seed * 10 + static_cast<std::uint64_t>(c - '0');
  return seed;
}

// The operations a list names, in the order of the kinds; empty when a
// letter names none or the list is empty.
std::optional<numbrill::OperatorChoice> Operations(std::string_view text) {
  bool named[4] = {};
  for (char c : text) {
    switch (c) {
      case '+':
        named[0] = true;
        break;
      case '-':
        named[1] = true;
        break;
      case '*':
      case 'x':
        named[2] = true;
        break;
      case ':':
      case '/':
        named[3] = true;
        break;
      default:
        return std::nullopt;
    }
  }
  constexpr Operator kKinds[] = {Operator::kPlus, Operator::kMinus,
                                 Operator::kTimes, Operator::kDiv};
  numbrill::OperatorChoice choice;
  choice.count = 0;
  for (int i = 0; i < 4; ++i) {
    if (named[i]) choice.operators[choice.count++] = kKinds[i];
  }
  if (choice.count == 0) return std::nullopt;
  return choice;
}

// "[VON:]BIS" with VON <= 0 <= BIS, VON < BIS, both within a million.
std::optional<numbrill::Range> RangeOf(std::string_view text) {
  const std::size_t colon = text.find(':');
  const std::string_view low =
      colon == std::string_view::npos ? "0" : text.substr(0, colon);
  const std::string_view high =
      colon == std::string_view::npos ? text : text.substr(colon + 1);
  const std::optional<std::int32_t> from = IntegerIn(low, kRangeBounds);
  const std::optional<std::int32_t> to = IntegerIn(high, kRangeBounds);
  if (!from || !to || *from > 0 || *to < 0 || *from >= *to) {
    return std::nullopt;
  }
  return numbrill::Range{*from, *to};
}

// The times tables take multiplication and division alone.
bool OnlyTimesTableKinds(const numbrill::OperatorChoice& choice) {
  for (std::int32_t i = 0; i < choice.count; ++i) {
    if (choice.operators[i] != Operator::kTimes &&
        choice.operators[i] != Operator::kDiv) {
      return false;
    }
  }
  return true;
}

bool HasDivision(const numbrill::OperatorChoice& choice) {
  for (std::int32_t i = 0; i < choice.count; ++i) {
    if (choice.operators[i] == Operator::kDiv) return true;
  }
  return false;
}

// The values of the options other than -k, each from its last use; false
// for a bad one.
bool ReadValues(const ModelLine& line, numbrill::TrainingSettings& settings) {
  if (const ModelUse* level = LastUse(line, kLevel)) {
    settings.level = IntegerIn(level->value, kLevelNumbers);
    if (!settings.level) return false;
  }
  if (const ModelUse* count = LastUse(line, kTaskCount)) {
    const std::optional<std::int32_t> value =
        IntegerIn(count->value, kTaskCounts);
    if (!value) return false;
    settings.task_count = *value;
  }
  if (const ModelUse* operations = LastUse(line, kOperations)) {
    const std::optional<numbrill::OperatorChoice> choice =
        Operations(operations->value);
    if (!choice) return false;
    settings.operations = *choice;
  }
  settings.repeat_wrong = LastUse(line, kRepeat) != nullptr;
  settings.show_time = LastUse(line, kTime) != nullptr;
  if (const ModelUse* seed = LastUse(line, kSeed)) {
    settings.seed = Seed(seed->value);
    if (!settings.seed) return false;
  }
  settings.worksheet = LastUse(line, kWorksheet) != nullptr;
  if (const ModelUse* record = LastUse(line, kRecord)) {
    settings.record_file = std::string(record->value);
  }
  if (const ModelUse* summary = LastUse(line, kSummary)) {
    settings.summary_file = std::string(summary->value);
  }
  if (const ModelUse* range = LastUse(line, kRange)) {
    settings.range = RangeOf(range->value);
    if (!settings.range) return false;
  }
  settings.times_tables = LastUse(line, kTimesTables) != nullptr;
  settings.patient = LastUse(line, kPatient) != nullptr;
  return true;
}

// A level, a range and the times tables exclude each other; the times
// tables take multiplication and division, or those of them that -r names.
bool CheckNumberSource(const ModelLine& line,
                       numbrill::TrainingSettings& settings) {
  const int sources = (settings.level ? 1 : 0) + (settings.range ? 1 : 0) +
                      (settings.times_tables ? 1 : 0);
  if (sources > 1) return false;
  if (!settings.times_tables) return true;
  if (LastUse(line, kOperations)) {
    return OnlyTimesTableKinds(settings.operations);
  }
  settings.operations.operators = {Operator::kTimes, Operator::kDiv};
  settings.operations.count = 2;
  return true;
}

// -k within the range that the run's numbers come from, and not 0 with
// division.
bool ReadNumber(const ModelLine& line, numbrill::TrainingSettings& settings) {
  const ModelUse* number = LastUse(line, kNumber);
  if (number == nullptr) return true;
  Bounds range =
      settings.level ? kLevelRanges[*settings.level - 1] : kEveryLevel;
  if (settings.range) range = {settings.range->low, settings.range->high};
  if (settings.times_tables) range = kTimesTable;
  settings.right_operand = IntegerIn(number->value, range);
  return settings.right_operand &&
         (*settings.right_operand != 0 || !HasDivision(settings.operations));
}

// A summary is no run and takes no other option; a worksheet needs a
// level, a range or the times tables, and has no answers to record.
bool CheckRunKind(const ModelLine& line,
                  const numbrill::TrainingSettings& settings) {
  if (settings.summary_file &&
      std::any_of(line.uses.begin(), line.uses.end(),
                  [](const ModelUse& use) { return use.option != kSummary; })) {
    return false;
  }
  const bool numbers_fixed =
      settings.level || settings.range || settings.times_tables;
  return !settings.worksheet || (numbers_fixed && !settings.record_file);
}

// An option given again counts with its last value alone; a bad value is a
// usage error. The number is read against the level and operations given.
NumbrillOutcome SettingsOf(const ModelLine& line) {
  NumbrillOutcome outcome;
  if (!ReadValues(line, outcome.settings) ||
      !CheckNumberSource(line, outcome.settings) ||
      !ReadNumber(line, outcome.settings) ||
      !CheckRunKind(line, outcome.settings)) {
    return {Kind::kUsageError, {}};
  }
  return outcome;
}

}  // namespace

NumbrillOutcome ExpectedNumbrillOutcome(
    std::span<const std::string_view> arguments) {
  const ModelLine line = ReadLikeGnu(arguments, kOptions);
  if (!line.well_formed) return {Kind::kUsageError, {}};
  // Help and version win over operands and values, never over a line that
  // cannot be read.
  if (LastUse(line, kHelp)) return {Kind::kHelp, {}};
  if (LastUse(line, kVersion)) return {Kind::kVersion, {}};
  if (!line.operands.empty()) return {Kind::kUsageError, {}};
  return SettingsOf(line);
}

void RequireSameSettings(const numbrill::TrainingSettings& actual,
                         const numbrill::TrainingSettings& expected) {
  Require(actual.level == expected.level, "-s: not the level typed");
  Require(actual.task_count == expected.task_count,
          "-n: not the task count typed");
  Require(actual.operations.count == expected.operations.count,
          "-r: not the operations typed");
  for (std::int32_t i = 0; i < expected.operations.count; ++i) {
    Require(actual.operations.operators[i] == expected.operations.operators[i],
            "-r: not the operations typed");
  }
  Require(actual.right_operand == expected.right_operand,
          "-k: not the number typed");
  Require(actual.repeat_wrong == expected.repeat_wrong, "-w: not as typed");
  Require(actual.show_time == expected.show_time, "-z: not as typed");
  Require(actual.seed == expected.seed, "--startwert: not the seed typed");
  Require(actual.worksheet == expected.worksheet, "-a: not as typed");
  Require(actual.record_file == expected.record_file, "-p: not the file typed");
  Require(actual.summary_file == expected.summary_file,
          "--auswertung: not the file typed");
  Require(actual.range.has_value() == expected.range.has_value() &&
              (!expected.range || (actual.range->low == expected.range->low &&
                                   actual.range->high == expected.range->high)),
          "-b: not the range typed");
  Require(actual.times_tables == expected.times_tables, "-e: not as typed");
  Require(actual.patient == expected.patient, "-g: not as typed");
}

}  // namespace fuzz
