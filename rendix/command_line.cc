#include "rendix/command_line.h"

#include "consoleio/options.h"
#include "rendix/one_shot.h"

namespace rendix {

namespace {

constexpr std::size_t kHelp = 0;
constexpr std::size_t kVersion = 1;
constexpr std::size_t kTable = 2;
constexpr consoleio::KnownOption kOptions[] = {
    consoleio::kHelpOption,
    consoleio::kVersionOption,
    {'t', "tabelle", false},
};

// As many operands as there are values of an investment.
constexpr std::size_t kOperandCount = 3;

constexpr std::string_view kHelpLines[] = {
    "Aufruf: rendix [OPTION]... [SUMME LAUFZEIT ENDWERT]",
    "Interner Zinsfuss einer Investition mit einer Zahlung hinein und einer",
    "zurueck, in Schritten von 0.1 Prozent. Ohne Argumente: der Dialog, der",
    "nach Summe, Laufzeit und Endwert fragt.",
    "",
    "  SUMME LAUFZEIT ENDWERT  kein Dialog: nur der Zins, etwa 8.4 fuer",
    "                          rendix 1000 5 1500",
    "  -t, --tabelle           Zeilen aus Summe, Laufzeit und Endwert von der",
    "                          Standardeingabe bis zu ihrem Ende, jede mit",
    "                          ihrem Zins zurueck: aus 1000;5;1500 wird",
    "                          1000;5;1500;8,4",
    "  -h, --help              diese Hilfe zeigen und beenden",
    "  -V, --version           die Version zeigen und beenden",
    "",
    "Zahlen werden wie im Dialog geschrieben (1000.50, 1e3; die Laufzeit",
    "auch hexadezimal, $A); eine negative steht nach --. In der Tabelle",
    "trennt ; die Felder (Dezimalkomma oder -punkt), sonst Tabulatoren",
    "oder Leerzeichen (Dezimalpunkt oder -komma). Eine erste Zeile ohne",
    "Zahl erhaelt die Spalte Zins, eine ungueltige Zeile statt des Zinses",
    "den Fehler, etwa ungueltig: Laufzeit.",
    "",
    "Exit-Status: 0 nach einem normalen Lauf, 1 nach einer Fehlermeldung",
    "oder einer ungueltigen Zeile der Tabelle, 2 bei einem Fehler im",
    "Aufruf.",
};

consoleio::UsageError SurplusOperand(std::string_view operand) {
  return {.problem = "\374berz\344hliger Operand",
          .subject = std::string(operand)};
}

std::variant<RendixSettings, consoleio::EarlyExit> OneShot(
    const consoleio::CommandLine& line) {
  if (line.operands.size() < kOperandCount) {
    return consoleio::EarlyExit{consoleio::UsageError{
        .problem = "zu wenige Operanden, erwartet: SUMME LAUFZEIT ENDWERT",
        .subject = std::nullopt}};
  }
  std::variant<InvestmentInputs, consoleio::UsageError> check =
      CheckOperands(line.operands[0], line.operands[1], line.operands[2]);
  if (auto* error = std::get_if<consoleio::UsageError>(&check)) {
    return consoleio::EarlyExit{*error};
  }
  return RendixSettings{.mode = RunMode::kOneShot,
                        .inputs = std::get<InvestmentInputs>(check),
                        .final_value_operand = std::string(line.operands[2])};
}

}  // namespace

std::variant<RendixSettings, consoleio::EarlyExit> ParseCommandLine(
    std::span<const std::string_view> arguments) {
  std::variant<consoleio::CommandLine, consoleio::UsageError> parsed =
      consoleio::ParseArguments(arguments, kOptions, kOperandCount);
  if (auto* error = std::get_if<consoleio::UsageError>(&parsed)) {
    return consoleio::EarlyExit{*error};
  }
  const auto& line = std::get<consoleio::CommandLine>(parsed);
  if (consoleio::Given(line, kHelp)) {
    return consoleio::EarlyExit{consoleio::Information{HelpText()}};
  }
  if (consoleio::Given(line, kVersion)) {
    return consoleio::EarlyExit{
        consoleio::Information{consoleio::VersionText("rendix")}};
  }
  if (consoleio::Given(line, kTable)) {
    if (!line.operands.empty()) {
      return consoleio::EarlyExit{SurplusOperand(line.operands[0])};
    }
    RendixSettings settings;
    settings.mode = RunMode::kTable;
    return settings;
  }
  if (line.operands.empty()) return RendixSettings{};
  return OneShot(line);
}

std::string HelpText() {
  std::string text;
  for (std::string_view help_line : kHelpLines) {
    text += help_line;
    text += "\r\n";
  }
  return text;
}

}  // namespace rendix
