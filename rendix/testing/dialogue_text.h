// The texts of rendix's dialogue as the tests expect them, byte for byte:
// written out here once, independently of the code that writes them, for
// the unit tests and the end-to-end tests alike.
#ifndef RENDIX_TESTING_DIALOGUE_TEXT_H_
#define RENDIX_TESTING_DIALOGUE_TEXT_H_

#include <string>

namespace rendix::testing {

// The title and its rule, the first two lines of every run.
inline const std::string kHeader =
    "Programm zur Berechnung des internen Zinsfusses einer Investition\r\n"
    "-----------------------------------------------------------------\r\n";
inline const std::string kSumPrompt = "Investitionssumme: ";
inline const std::string kTermPrompt = "Laufzeit: ";

// What a patient run says after a token that is no number, before the
// prompt comes again: for an amount, and for the term.
inline const std::string kAmountWanted =
    "Bitte eine Zahl mit Dezimalpunkt eingeben.\r\n";
inline const std::string kTermWanted = "Bitte eine ganze Zahl eingeben.\r\n";

// The prompt for the final value, which names the accepted term.
inline std::string FinalValuePrompt(int years) {
  return "Erwarteter Endwert nach " + std::to_string(years) + " Jahren: ";
}

// The result line with the rate's field of five characters.
inline std::string ResultLine(const std::string& field) {
  return "Interner Zins der Investition: " + field + " Prozent\r\n";
}

}  // namespace rendix::testing

#endif  // RENDIX_TESTING_DIALOGUE_TEXT_H_
