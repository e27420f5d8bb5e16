/*
 * Turns the program's arguments into the run they ask for, or into a text or problem to be written
 * instead. The shared parser first splits them into options and operands by the option table; then
 * the first match decides, in the order help, version, table, dialogue, single rate. Only the last
 * of these looks at the operands' values, which it hands to ReadOneShot. Nothing is read from or
 * written to the console here.
 */
#include "rendix/command_line.h"

#include <optional>
#include <utility>

#include "consoleio/options.h"
#include "rendix/one_shot.h"

namespace rendix {

namespace {

// The options, by their ids in kOptions.
enum OptionId : int { kHelp, kVersion, kTable, kPatient, kOptionCount };

constexpr consoleio::KnownOption kOptions[] = {
    consoleio::HelpOption(kHelp),
    consoleio::VersionOption(kVersion),
    {kTable, 't', "tabelle", false},
    {kPatient, 'g', "geduldig", false},
};
// kOptionCount stands last in the enum, so its value is the number of ids, 4 here; a new id goes
// before it and needs its own entry in the table.
static_assert(consoleio::IsOptionTable(kOptions, kOptionCount));

// As many operands as there are values of an investment.
constexpr std::size_t kOperandCount = 3;

// The umlauts are single Windows-1252 bytes. They are written in octal because such an escape ends
// after three digits, while a hexadecimal one in "R\374ckzahlung" would take the "c" as a further
// digit.
constexpr std::string_view kHelpLines[] = {
    "Aufruf: rendix [OPTION]... [SUMME LAUFZEIT ENDWERT]",
    "Interner Zinsfu\337 einer Investition mit einer Einzahlung und einer",
    "R\374ckzahlung, in Schritten von 0,1 Prozent. Ohne Argumente: der Dialog,",
    "der nach Summe, Laufzeit und Endwert fragt.",
    "",
    "  SUMME LAUFZEIT ENDWERT  kein Dialog: nur der Zinssatz, etwa 8.4 f\374r",
    "                          rendix 1000 5 1500",
    "  -t, --tabelle           liest Zeilen aus Summe, Laufzeit und Endwert",
    "                          von der Standardeingabe und schreibt jede mit",
    "                          ihrem Zinssatz zur\374ck: aus 1000;5;1500 wird",
    "                          1000;5;1500;8,4",
    "  -g, --geduldig          im Dialog eine Eingabe, die keine Zahl ist,",
    "                          erneut erfragen, statt den Lauf zu beenden",
    "  -h, --help              diese Hilfe anzeigen und beenden",
    "  -V, --version           die Version anzeigen und beenden",
    "",
    "Zahlen werden wie im Dialog geschrieben (1000.50, 1e3; die Laufzeit auch",
    "hexadezimal, $A), als Operand auch mit Dezimalkomma (1000,50). Ein",
    "Argument aus - und einer Ziffer oder einem Punkt ist ein Operand (-500),",
    "keine Option. In der Tabelle trennt ein Semikolon die Felder, sonst",
    "trennen Tabulatoren oder Leerzeichen, sonst Kommas; Dezimalkomma und",
    "-punkt sind erlaubt, auch 1.000,50 und \"1000,50\". Eine erste Zeile",
    "ohne Zahl erh\344lt die Spalte 'Zins', eine ung\374ltige Zeile statt des",
    "Zinssatzes den Fehler, etwa 'ungueltig: Laufzeit'.",
    "",
    "Exit-Status: 0 nach einem normalen Lauf, 1 nach einer Fehlermeldung,",
    "einer ung\374ltigen Zeile der Tabelle oder einem zu gro\337en Endwert,",
    "2 bei einem Fehler im Aufruf.",
};

consoleio::CommandLineReading<CalculatorSettings> OneShot(
    const consoleio::CommandLine& line) {
  // The caller comes here only with at least one operand, so this means one or two. Both counts
  // are checked before the operands are indexed.
  if (line.operands.size() < kOperandCount) {
    return consoleio::Problem{
        .text = "zu wenige Operanden, erwartet: SUMME LAUFZEIT ENDWERT",
        .subject = std::nullopt};
  }
  if (line.operands.size() > kOperandCount) {
    // Names the first operand too many: the 7 in "rendix 1000 5 1500 7".
    return consoleio::SurplusOperand(line.operands[kOperandCount]);
  }
  consoleio::OrProblem<OneShotRun> run =
      ReadOneShot(line.operands[0], line.operands[1], line.operands[2]);
  if (auto* problem = std::get_if<consoleio::Problem>(&run)) return *problem;
  return std::get<OneShotRun>(std::move(run));
}

}  // namespace

consoleio::CommandLineReading<CalculatorSettings> ParseCommandLine(
    std::span<const std::string_view> arguments) {
  consoleio::OrProblem<consoleio::CommandLine> parsed =
      consoleio::ParseArguments(arguments, kOptions);
  // A problem from the parser is returned before any option is looked at, help included.
  if (auto* problem = std::get_if<consoleio::Problem>(&parsed)) {
    return *problem;
  }
  const auto& line = std::get<consoleio::CommandLine>(parsed);
  // Help comes before the version when both are given, and neither looks at the operands, so
  // "rendix -h 1000" still shows the help.
  if (consoleio::Given(line, kHelp)) return consoleio::OutputText{HelpText()};
  if (consoleio::Given(line, kVersion)) {
    return consoleio::OutputText{consoleio::VersionText(kProgramName)};
  }
  if (consoleio::Given(line, kTable)) {
    // The table takes its rows from standard input, so even one operand is an error, and the first
    // is the one named.
    if (!line.operands.empty()) {
      return consoleio::SurplusOperand(line.operands.front());
    }
    return TableRun{};
  }
  // -g changes only the dialogue; the other runs ask nothing.
  if (line.operands.empty()) {
    return DialogueRun{.patient = consoleio::Given(line, kPatient)};
  }
  return OneShot(line);
}

std::string HelpText() { return consoleio::JoinedText<kHelpLines>(); }

}  // namespace rendix
