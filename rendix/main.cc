// rendix: the internal rate of return of one payment in and one payment back.
#include "consoleio/program.h"
#include "rendix/calculator_dialogue.h"

int main(int argc, char** argv) {
  return consoleio::RunProgram(argc > 0 ? argv[0] : nullptr,
                               rendix::CalculatorDialogue);
}
