// The texts of numbrill's dialogue as the tests expect them, byte for byte:
// written out here once, independently of the code that writes them, for
// the unit tests and the end-to-end tests alike.
#ifndef NUMBRILL_TESTING_DIALOGUE_TEXT_H_
#define NUMBRILL_TESTING_DIALOGUE_TEXT_H_

#include <string>
#include <vector>

namespace numbrill::testing {

// Everything before the first level prompt.
inline const std::string kMenu =
    "Willkommen zum Mathetrainer\r\n"
    "---------------------------\r\n"
    "\r\n"
    "Bitte waehlen Sie Ihren Schwierigkeitsgrad\r\n"
    "1: Zahlen und Ergebnisse von      0  bis    10\r\n"
    "2: Zahlen und Ergebnisse von      0  bis   100\r\n"
    "3: Zahlen und Ergebnisse von   -100  bis   100\r\n"
    "\r\n";
// The title and its empty line, which a level given on the command line
// keeps: the menu's text up to its first question.
inline const std::string kGreeting =
    kMenu.substr(0, kMenu.find("Bitte waehlen"));
inline const std::string kPrompt = "Schwierigkeitsgrad: ";
inline const std::string kRepeat = "Bitte wiederholen Sie Ihre Eingabe: \r\n";
// The first line of a hint, without its line end.
inline const std::string kHintLine =
    "Ihr Ergebnis wuerde zu folgender Aufgabe passen: ";
inline const std::string kRight = "Richtig!\r\n";

// The verdict lines after a wrong answer; `solution` as in "7 - 2 = 5".
inline std::string Wrong(const std::string& solution) {
  return "Leider falsch!\r\nRichtig waere: " + solution + "\r\n\r\n";
}

// One hint for each task line, in order.
inline std::string Hints(const std::vector<std::string>& tasks) {
  std::string text;
  for (const std::string& task : tasks)
    text += kHintLine + "\r\n" + task + "\r\n";
  return text;
}

}  // namespace numbrill::testing

#endif  // NUMBRILL_TESTING_DIALOGUE_TEXT_H_
