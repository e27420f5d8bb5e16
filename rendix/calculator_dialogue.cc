#include "rendix/calculator_dialogue.h"

#include <cstdint>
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

// The last piece of a prompt, then the flush that ends the statement.
void WritePrompt(consoleio::Console& console, std::string_view text) {
  console.WriteText(text);
  console.FlushOutput();
}

}  // namespace

void CalculatorDialogue(consoleio::Console& console) {
  double investment = 0;
  std::int32_t years = 0;
  double expected_value = 0;

  console.WriteLine(kTitle);
  console.WriteLine(kTitleRule);

  // Each loop asks until its value is acceptable. The end of input reads as
  // 0, which no loop accepts, so there the read fails instead of the prompt
  // coming back for ever.
  while (investment <= 0) {
    WritePrompt(console, "Investitionssumme: ");
    investment = console.ReadRealLine(consoleio::AtEnd::kFails);
  }
  while (years < 1) {
    WritePrompt(console, "Laufzeit: ");
    years = console.ReadIntegerLine(consoleio::AtEnd::kFails);
  }
  while (expected_value <= investment) {
    console.WriteText("Erwarteter Endwert nach ");
    console.WriteInteger(years);
    WritePrompt(console, " Jahren: ");
    expected_value = console.ReadRealLine(consoleio::AtEnd::kFails);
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

}  // namespace rendix
