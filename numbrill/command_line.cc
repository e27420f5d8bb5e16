#include "numbrill/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "consoleio/number_syntax.h"
#include "consoleio/options.h"
#include "numbrill/levels.h"

namespace numbrill {

namespace {

using consoleio::Problem;

// The options, by their ids in kOptions.
enum OptionId : int {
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

constexpr consoleio::KnownOption kOptions[] = {
    consoleio::HelpOption(kHelp),
    consoleio::VersionOption(kVersion),
    {kLevel, 's', "stufe", true},
    {kTaskCount, 'n', "aufgaben", true},
    {kOperations, 'r', "rechenarten", true},
    {kNumber, 'k', "zahl", true},
    {kRepeat, 'w', "wiederholen", false},
    {kTime, 'z', "zeit", false},
    {kSeed, '\0', "startwert", true},
    {kWorksheet, 'a', "arbeitsblatt", false},
    {kRecord, 'p', "protokoll", true},
    {kSummary, '\0', "auswertung", true},
    {kRange, 'b', "bereich", true},
    {kTimesTables, 'e', "einmaleins", false},
    {kPatient, 'g', "geduldig", false},
};
static_assert(consoleio::IsOptionTable(kOptions, kOptionCount));

constexpr std::string_view kHelpLines[] = {
    "Aufruf: numbrill [OPTION]...",
    "Mathetrainer: Aufgaben zur Addition, Subtraktion, Multiplikation und",
    "ganzzahligen Division; nach einer falschen Antwort die L\366sung und",
    "Hinweise. Ohne Optionen: Men\374 der Schwierigkeitsgrade, zehn Aufgaben",
    "aller vier Rechenarten.",
    "",
    "  -s, --stufe=N            Schwierigkeitsgrad (Stufe) 1, 2 oder 3;",
    "                           das Men\374 entf\344llt",
    "  -n, --aufgaben=N         Anzahl der Aufgaben, 1 bis 1000 (sonst 10)",
    "  -r, --rechenarten=LISTE  nur diese Rechenarten: + - * : (x f\374r *,",
    "                           / f\374r :), etwa -r '+-' (sonst alle vier)",
    "  -b, --bereich=[VON:]BIS  Zahlenraum statt eines Schwierigkeitsgrads:",
    "                           alle Zahlen und Ergebnisse von VON (sonst 0)",
    "                           bis BIS, mit VON <= 0 <= BIS, beide von",
    "                           -1000000 bis 1000000",
    "  -e, --einmaleins         das kleine Einmaleins statt eines",
    "                           Schwierigkeitsgrads: * und : mit Faktoren,",
    "                           Divisoren und Quotienten von 1 bis 10",
    "  -k, --zahl=N             N als rechte Zahl jeder Aufgabe, im Bereich",
    "                           des Schwierigkeitsgrads oder von -b, beim",
    "                           Einmaleins 1 bis 10 (die Reihe von N); mit",
    "                           Division nicht 0",
    "  -w, --wiederholen        falsch beantwortete Aufgaben am Ende",
    "                           wiederholen, bis sie richtig beantwortet sind",
    "  -z, --zeit               am Ende die Zeit anzeigen, gesamt und je",
    "                           Aufgabe",
    "  -g, --geduldig           eine Eingabe, die keine Zahl ist, erneut",
    "                           erfragen, statt den Lauf zu beenden",
    "      --startwert=N        Startwert des Zufallsgenerators, 0 bis",
    "                           18446744073709551615: dieselben Aufgaben bei",
    "                           gleichem Startwert, gleichen Optionen und",
    "                           gleichem Schwierigkeitsgrad",
    "  -a, --arbeitsblatt       statt des Dialogs ein Arbeitsblatt mit den",
    "                           Aufgaben und, nach einem Seitenvorschub, den",
    "                           L\366sungen schreiben; mit -s, -b oder -e",
    "  -p, --protokoll=DATEI    jede Antwort als Zeile an DATEI anh\344ngen",
    "                           (CSV mit Semikolon und Dezimalkomma)",
    "      --auswertung=DATEI   ein Protokoll auswerten: je Rechenart, die",
    "                           h\344ufigsten Fehler, die L\344ufe je Tag",
    "  -h, --help               diese Hilfe anzeigen und beenden",
    "  -V, --version            die Version anzeigen und beenden",
    "",
    "N wird wie eine Antwort geschrieben, auch hexadezimal ($1F, 0x1F);",
    "der Startwert nur dezimal.",
    "",
    "Beispiele: die Reihe der 7 im Einmaleins, falsche Antworten wiederholt:",
    "  numbrill -e -k 7 -w",
    "der Zahlenraum bis 1000, nur Addition und Subtraktion:",
    "  numbrill -b 1000 -r '+-'",
    "",
    "Exit-Status: 0 nach einem normalen Lauf, 1 nach einer Fehlermeldung,",
    "2 bei einem Fehler im Aufruf.",
};

Problem Bad(std::string problem, std::string_view value) {
  return Problem{std::move(problem), std::string(value)};
}

// The smallest range that holds every level's.
constexpr Range WidestRange() {
  Range widest = kLevels[0].range;
  for (const Level& level : kLevels) {
    widest.low = std::min(widest.low, level.range.low);
    widest.high = std::max(widest.high, level.range.high);
  }
  return widest;
}

// An integer written as the prompts read one, within `range`.
std::optional<std::int32_t> ReadIntegerIn(std::string_view value, Range range) {
  const std::optional<std::int32_t> integer = consoleio::ParseInteger(value);
  if (!integer || !Contains(range, *integer)) return std::nullopt;
  return integer;
}

// `items` as German lists them: "a, b und c", with `last_word` ("und" or
// "oder") before the last one.
std::string GermanList(std::span<const std::string> items,
                       std::string_view last_word) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      text += i + 1 == items.size() ? " " + std::string(last_word) + " " : ", ";
    }
    text += items[i];
  }
  return text;
}

// "zwischen <low> und <high> liegen", the end of a range's problem.
std::string Between(std::string_view low, std::string_view high) {
  return "zwischen " + std::string(low) + " und " + std::string(high) +
         " liegen";
}

std::string Between(Range range) {
  return Between(std::to_string(range.low), std::to_string(range.high));
}

// "Stufe muss 1, 2 oder 3 sein", from the levels there are.
std::string LevelProblem() {
  std::vector<std::string> numbers;
  for (std::int32_t level = 1; level <= kLevelCount; ++level) {
    numbers.push_back(std::to_string(level));
  }
  return "Stufe muss " + GermanList(numbers, "oder") + " sein";
}

// The letters of -r and the kinds they name.
struct OperatorLetter {
  char letter;
  Operator op;
};
constexpr OperatorLetter kOperatorLetters[] = {
    {'+', Operator::kPlus},  {'-', Operator::kMinus}, {'*', Operator::kTimes},
    {'x', Operator::kTimes}, {':', Operator::kDiv},   {'/', Operator::kDiv},
};

// The operator a letter of the list names.
std::optional<Operator> OperatorNamed(char letter) {
  for (const OperatorLetter& named : kOperatorLetters) {
    if (named.letter == letter) return named.op;
  }
  return std::nullopt;
}

// "Rechenarten dürfen nur aus +, -, *, x, : und / bestehen".
std::string OperationsProblem() {
  std::vector<std::string> letters;
  for (const OperatorLetter& named : kOperatorLetters) {
    letters.emplace_back(1, named.letter);
  }
  return "Rechenarten d\374rfen nur aus " + GermanList(letters, "und") +
         " bestehen";
}

// The kinds a list names, in the order of Operator whatever the list's
// order; a kind named twice counts once. Empty for an empty list or a
// letter that names none.
std::optional<OperatorChoice> ReadOperations(std::string_view value) {
  bool named[kOperatorCount] = {};
  for (char letter : value) {
    const std::optional<Operator> op = OperatorNamed(letter);
    if (!op) return std::nullopt;
    named[IndexOf(*op)] = true;
  }
  OperatorChoice choice;
  choice.count = 0;
  for (Operator op : kAllOperators) {
    if (named[IndexOf(op)]) choice.operators[choice.count++] = op;
  }
  if (choice.count == 0) return std::nullopt;
  return choice;
}

// Decimal digits alone, 0 to 2^64 - 1.
consoleio::OrProblem<std::uint64_t> ReadSeed(std::string_view value) {
  if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    return Bad("Startwert darf nur aus Ziffern bestehen", value);
  }
  std::uint64_t seed = 0;
  const char* end = value.data() + value.size();
  const auto [ptr, error] = std::from_chars(value.data(), end, seed);
  if (error != std::errc() || ptr != end) {
    return Bad("Startwert muss " +
                   Between("0", std::to_string(
                                    std::numeric_limits<std::uint64_t>::max())),
               value);
  }
  return seed;
}

// The problem of a value that is no whole number at all (" 5", "2.5",
// "sieben"), named `name`; none for a whole number, in range or not.
std::optional<Problem> NoWholeNumber(std::string_view name,
                                     std::string_view value) {
  if (consoleio::IsIntegerSyntax(value)) return std::nullopt;
  return Bad(std::string(name) + " ist keine ganze Zahl", value);
}

// "[VON:]BIS", each bound written as the prompts read a number; BIS alone
// starts the range at 0. The tasks' drawing rules need a range that holds
// 0 and more than one number, within the bound that keeps their products
// in 32 bits.
consoleio::OrProblem<Range> ReadRange(std::string_view value) {
  const std::size_t colon = value.find(':');
  const bool low_given = colon != std::string_view::npos;
  const std::string_view low_text = low_given ? value.substr(0, colon) : "0";
  const std::string_view high_text =
      low_given ? value.substr(colon + 1) : value;
  if (!consoleio::IsIntegerSyntax(low_text) ||
      !consoleio::IsIntegerSyntax(high_text)) {
    return Bad("Bereich muss [VON:]BIS aus ganzen Zahlen sein", value);
  }
  constexpr Range kBounds = {-kMaxRangeBound, kMaxRangeBound};
  const std::optional<std::int32_t> low = ReadIntegerIn(low_text, kBounds);
  const std::optional<std::int32_t> high = ReadIntegerIn(high_text, kBounds);
  if (!low || !high) return Bad("Bereich muss " + Between(kBounds), value);
  const Range range = {*low, *high};
  if (!IsDrawableRange(range)) {
    return Bad("Bereich muss die 0 enthalten, VON kleiner als BIS", value);
  }
  return range;
}

bool DivisionChosen(const OperatorChoice& choice) {
  const std::span<const Operator> chosen = choice.Chosen();
  return std::find(chosen.begin(), chosen.end(), Operator::kDiv) !=
         chosen.end();
}

// Reads the right operand into `settings`, against the level (or every
// level) and the operations, which must be read already.
std::optional<Problem> ApplyNumber(std::string_view value,
                                   TrainingSettings& settings) {
  if (std::optional<Problem> problem = NoWholeNumber("Zahl", value)) {
    return problem;
  }
  Range range = WidestRange();
  std::string problem = "Zahl muss ";
  if (settings.times_tables) {
    range = kTimesTableRange;
    problem += "beim Einmaleins ";
  } else if (settings.range) {
    range = *settings.range;
    problem += "im Bereich ";
  } else if (settings.level) {
    range = LevelNumbered(*settings.level).range;
    problem += "bei Stufe " + std::to_string(*settings.level) + " ";
  }
  settings.right_operand = ReadIntegerIn(value, range);
  if (!settings.right_operand) return Bad(problem + Between(range), value);
  if (*settings.right_operand == 0 && DivisionChosen(settings.operations)) {
    return Bad("Zahl darf bei Division nicht 0 sein", value);
  }
  return std::nullopt;
}

// Applies one option with a value to `settings`; the usage error of a bad
// value. The number is checked at the end, against the final level.
std::optional<Problem> Apply(const consoleio::OptionUse& use,
                             TrainingSettings& settings) {
  switch (use.id) {
    case kLevel:
      settings.level = ReadIntegerIn(use.value, {1, kLevelCount});
      if (!settings.level) return Bad(LevelProblem(), use.value);
      break;
    case kTaskCount: {
      constexpr std::string_view kName = "Anzahl der Aufgaben";
      if (std::optional<Problem> problem = NoWholeNumber(kName, use.value)) {
        return problem;
      }
      constexpr Range kCounts = {1, kMaxTaskCount};
      const std::optional<std::int32_t> count =
          ReadIntegerIn(use.value, kCounts);
      if (!count) {
        return Bad(std::string(kName) + " muss " + Between(kCounts), use.value);
      }
      settings.task_count = *count;
      break;
    }
    case kOperations: {
      const std::optional<OperatorChoice> choice = ReadOperations(use.value);
      if (!choice) return Bad(OperationsProblem(), use.value);
      settings.operations = *choice;
      break;
    }
    case kRepeat:
      settings.repeat_wrong = true;
      break;
    case kTime:
      settings.show_time = true;
      break;
    case kSeed: {
      consoleio::OrProblem<std::uint64_t> seed = ReadSeed(use.value);
      if (auto* problem = std::get_if<Problem>(&seed)) return *problem;
      settings.seed = std::get<std::uint64_t>(seed);
      break;
    }
    case kWorksheet:
      settings.worksheet = true;
      break;
    case kRecord:
      settings.record_file = std::string(use.value);
      break;
    case kSummary:
      settings.summary_file = std::string(use.value);
      break;
    case kRange: {
      consoleio::OrProblem<Range> range = ReadRange(use.value);
      if (auto* problem = std::get_if<Problem>(&range)) return *problem;
      settings.range = std::get<Range>(range);
      break;
    }
    case kTimesTables:
      settings.times_tables = true;
      break;
    case kPatient:
      settings.patient = true;
      break;
    default:
      break;
  }
  return std::nullopt;
}

// The problem of two options that cannot be given together.
Problem Exclusive(std::string_view first, std::string_view second) {
  return Problem{"--" + std::string(first) + " und --" + std::string(second) +
                     " schlie\337en einander aus",
                 std::nullopt};
}

// What the worksheet and the summary cannot go with. A sheet cannot ask
// for the level, and it has no answers to record; a summary is no run, so
// no option of one means anything beside it.
std::optional<Problem> CheckRunKind(const consoleio::CommandLine& line,
                                    const TrainingSettings& settings) {
  const auto other_than_summary = [](const consoleio::OptionUse& use) {
    return use.id != kSummary;
  };
  if (settings.summary_file &&
      std::any_of(line.options.begin(), line.options.end(),
                  other_than_summary)) {
    return Problem{"--auswertung nimmt keine weiteren Optionen an",
                   std::nullopt};
  }
  if (settings.worksheet && !settings.level && !settings.range &&
      !settings.times_tables) {
    return Problem{
        "Arbeitsblatt verlangt eine Stufe (-s), einen Bereich (-b) oder das "
        "Einmaleins (-e)",
        std::nullopt};
  }
  if (settings.worksheet && settings.record_file) {
    return Exclusive("arbeitsblatt", "protokoll");
  }
  return std::nullopt;
}

// A level, a range and the times tables each say where the numbers come
// from, so only one of them may be given. The times tables take their own
// two kinds, or those of them that -r names.
std::optional<Problem> CheckNumberSource(
    TrainingSettings& settings, std::optional<std::string_view> operations) {
  if (settings.level && settings.range) return Exclusive("stufe", "bereich");
  if (!settings.times_tables) return std::nullopt;
  if (settings.level) return Exclusive("stufe", "einmaleins");
  if (settings.range) return Exclusive("bereich", "einmaleins");
  if (!operations) {
    settings.operations.operators = {Operator::kTimes, Operator::kDiv};
    settings.operations.count = 2;
    return std::nullopt;
  }
  for (Operator op : settings.operations.Chosen()) {
    if (op != Operator::kTimes && op != Operator::kDiv) {
      return Bad("Rechenarten d\374rfen beim Einmaleins nur * und : sein",
                 *operations);
    }
  }
  return std::nullopt;
}

// The settings of a command line that parsed; an option given again counts
// with its last value alone.
consoleio::CommandLineReading<TrainingSettings> ReadSettings(
    const consoleio::CommandLine& line) {
  TrainingSettings settings;
  std::optional<std::string_view> number;
  std::optional<std::string_view> operations;
  for (const consoleio::OptionUse& use : consoleio::LastUses(line)) {
    if (use.id == kNumber) {
      number = use.value;
    } else if (std::optional<Problem> error = Apply(use, settings)) {
      return *std::move(error);
    }
    if (use.id == kOperations) operations = use.value;
  }
  if (std::optional<Problem> error = CheckNumberSource(settings, operations)) {
    return *std::move(error);
  }
  if (number) {
    if (std::optional<Problem> error = ApplyNumber(*number, settings)) {
      return *std::move(error);
    }
  }
  if (std::optional<Problem> error = CheckRunKind(line, settings)) {
    return *std::move(error);
  }
  return settings;
}

}  // namespace

std::string HelpText() { return consoleio::JoinedText<kHelpLines>(); }

consoleio::CommandLineReading<TrainingSettings> ParseCommandLine(
    std::span<const std::string_view> arguments) {
  auto parsed = consoleio::ParseArguments(arguments, kOptions);
  if (auto* error = std::get_if<Problem>(&parsed)) return std::move(*error);
  const auto& line = std::get<consoleio::CommandLine>(parsed);
  if (consoleio::Given(line, kHelp)) return consoleio::OutputText{HelpText()};
  if (consoleio::Given(line, kVersion)) {
    return consoleio::OutputText{consoleio::VersionText(kProgramName)};
  }
  // numbrill takes no operands.
  if (!line.operands.empty()) {
    return consoleio::SurplusOperand(line.operands.front());
  }
  return ReadSettings(line);
}

}  // namespace numbrill
