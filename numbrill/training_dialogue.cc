#include "numbrill/training_dialogue.h"

#include <cstdint>
#include <iterator>
#include <string_view>

#include "numbrill/tasks.h"

namespace numbrill {

namespace {

// A level's range and its line in the menu.
struct Level {
  std::int32_t range_low;
  std::int32_t range_high;
  // Fixed 46-character texts, not formatted at run time.
  std::string_view menu_line;
};

// Level k is kLevels[k - 1].
constexpr Level kLevels[] = {
    {0, 10, "1: Zahlen und Ergebnisse von      0  bis    10"},
    {0, 100, "2: Zahlen und Ergebnisse von      0  bis   100"},
    {-100, 100, "3: Zahlen und Ergebnisse von   -100  bis   100"},
};

using TaskRoutine = bool (*)(consoleio::Console& console, RandomSource& random,
                             std::int32_t range_low, std::int32_t range_high);

// The kind of a task is the index drawn with RandomBelow(4).
constexpr TaskRoutine kTaskRoutines[] = {AskAddition, AskSubtraction,
                                         AskMultiplication, AskDivision};

constexpr std::int32_t kTaskCount = 10;

// The greeting and the level menu, ending in an empty line.
void WriteGreeting(consoleio::Console& console) {
  console.WriteLine("Willkommen zum Mathetrainer");
  console.WriteLine("---------------------------");
  console.WriteLineEnd();
  console.WriteLine("Bitte waehlen Sie Ihren Schwierigkeitsgrad");
  for (const Level& level : kLevels) console.WriteLine(level.menu_line);
  console.WriteLineEnd();
}

// Prompts for the level and reads it.
std::int32_t PromptLevel(consoleio::Console& console) {
  console.WriteText("Schwierigkeitsgrad: ");
  console.FlushOutput();
  // No valid level can follow the end of input; reading 0 for ever would
  // repeat the prompt without end, so the run fails instead.
  return console.ReadIntegerLine(consoleio::AtEnd::kFails);
}

// Asks again, as often as needed, until the level is 1, 2 or 3.
const Level& ReadLevel(consoleio::Console& console) {
  std::int32_t level = PromptLevel(console);
  while (level < 1 || level > static_cast<std::int32_t>(std::size(kLevels))) {
    console.WriteLine("Bitte wiederholen Sie Ihre Eingabe: ");
    level = PromptLevel(console);
  }
  return kLevels[level - 1];
}

// Writes the header that the task routine completes, then draws the kind:
// in the run's sequence each task takes its kind first, then its numbers.
bool PoseTask(consoleio::Console& console, RandomSource& random,
              std::int32_t number, const Level& level) {
  console.WriteText("Aufgabe ");
  console.WriteInteger(number);
  console.WriteText(": ");
  console.FlushOutput();
  const TaskRoutine ask = kTaskRoutines[random.RandomBelow(
      static_cast<std::int32_t>(std::size(kTaskRoutines)))];
  return ask(console, random, level.range_low, level.range_high);
}

// The line with the number of right answers.
void WriteScore(consoleio::Console& console, std::int32_t right_count) {
  console.WriteText("Von 10 Aufgaben haben Sie ");
  console.WriteInteger(right_count);
  console.WriteText(" richtig beantwortet.");
  console.WriteLineEnd();
}

}  // namespace

void TrainingDialogue(consoleio::Console& console, RandomSource& random) {
  WriteGreeting(console);
  const Level& level = ReadLevel(console);
  console.WriteLineEnd();
  std::int32_t wrong_count = 0;
  for (std::int32_t number = 1; number <= kTaskCount; ++number) {
    if (!PoseTask(console, random, number, level)) ++wrong_count;
    // The task ends with a line end, so this is the empty line after it.
    console.WriteLineEnd();
  }
  WriteScore(console, kTaskCount - wrong_count);
  console.WaitForLine();
}

}  // namespace numbrill
