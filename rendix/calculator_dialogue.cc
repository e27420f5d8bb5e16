#include "rendix/calculator_dialogue.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "rendix/rate_search.h"

namespace rendix {

namespace {

constexpr std::string_view kTitle =
    "Programm zur Berechnung des internen Zinsfusses einer Investition";
constexpr std::string_view kTitleRule =
    "-----------------------------------------------------------------";
static_assert(kTitleRule.size() == kTitle.size());

// The rate in the result line: right-aligned in five characters, one decimal.
constexpr std::int32_t kRateWidth = 5;
constexpr std::int32_t kRateDecimals = 1;

// What a patient prompt says after a token that is no number. The term is
// a whole number of years, so a decimal point would mislead there.
constexpr std::string_view kAmountWanted =
    "Bitte eine Zahl mit Dezimalpunkt eingeben.";
constexpr std::string_view kTermWanted = "Bitte eine ganze Zahl eingeben.";

// The value of a patient read, or, when it found no number, the line that
// says what is wanted and a 0, which no loop accepts, so that the prompt
// comes again.
template <typename Number>
Number OrWanted(consoleio::Console& console, std::optional<Number> value,
                std::string_view wanted) {
  if (value) return *value;
  console.WriteLine(wanted);
  return 0;
}

// The last piece of a prompt, then the flush that ends the statement.
void WritePrompt(consoleio::Console& console, std::string_view text) {
  console.WriteText(text);
  console.FlushOutput();
}

}  // namespace

void RunCalculatorDialogue(consoleio::Console& console,
                           const DialogueSettings& settings) {
  constexpr consoleio::AtEnd kFails = consoleio::AtEnd::kFails;
  double investment = 0;
  std::int32_t years = 0;
  double expected_value = 0;

  console.WriteLine(kTitle);
  console.WriteLine(kTitleRule);

  // Each loop asks until its value is acceptable. The end of input reads as
  // 0, which no loop accepts, so there the read fails instead of the prompt
  // coming back for ever. Each read stays a statement of its own, so that
  // each failing prompt has its own position in the report.
  while (investment <= 0) {
    WritePrompt(console, "Investitionssumme: ");
    investment =
        settings.patient
            ? OrWanted(console, console.TryReadRealLine(kFails), kAmountWanted)
            : console.ReadRealLine(kFails);
  }
  while (years < 1) {
    WritePrompt(console, "Laufzeit: ");
    years =
        settings.patient
            ? OrWanted(console, console.TryReadIntegerLine(kFails), kTermWanted)
            : console.ReadIntegerLine(kFails);
  }
  while (expected_value <= investment) {
    console.WriteText("Erwarteter Endwert nach ");
    console.WriteInteger(years);
    WritePrompt(console, " Jahren: ");
    expected_value =
        settings.patient
            ? OrWanted(console, console.TryReadRealLine(kFails), kAmountWanted)
            : console.ReadRealLine(kFails);
  }

  RateSearchResult rate = SearchRate(investment, years, expected_value);
  if (rate.bound_too_large) {
    consoleio::RaiseAtCaller(consoleio::ErrorClass::kOverflow);
  }

  console.WriteText("Interner Zins der Investition: ");
  console.WriteFixed(rate.percent, kRateWidth, kRateDecimals);
  console.WriteText(" Prozent");
  console.WriteLineEnd();
  console.WaitForLine();
}

void CalculatorDialogue(consoleio::Console& console) {
  RunCalculatorDialogue(console, DialogueSettings{});
}

}  // namespace rendix
