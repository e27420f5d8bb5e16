// The calculator dialogue, the main routine of rendix: a title, the invested
// sum, the term in whole years and the expected final value (each asked until
// it is acceptable), then the rate of return in steps of 0.1 percent and a
// wait for Enter.
//
// All input and output goes through the console; every failure leaves as a
// consoleio::ConsoleError for the entry point to report.
#ifndef RENDIX_CALCULATOR_DIALOGUE_H_
#define RENDIX_CALCULATOR_DIALOGUE_H_

#include "consoleio/console.h"

namespace rendix {

// What the command line may change in the dialogue.
struct DialogueSettings {
  // A token that is no number brings one line that says what the prompt
  // takes, and the prompt again, in place of the failure report.
  bool patient = false;
};

// Runs the dialogue once from the title to the final wait. Throws
// ConsoleError when the input ends before a value is accepted (EInOutError
// 100), for a token that is no number (106) unless the settings are
// patient, for a real beyond the double range, and for a final value so far
// above the sum that the rate search has no bound (both EOverflow).
void RunCalculatorDialogue(consoleio::Console& console,
                           const DialogueSettings& settings);

// The run without arguments: RunCalculatorDialogue with the default
// settings.
void CalculatorDialogue(consoleio::Console& console);

}  // namespace rendix

#endif  // RENDIX_CALCULATOR_DIALOGUE_H_
