#include "consoleio/program.h"

#include "consoleio/console_error.h"
#include "consoleio/failure_report.h"
#include "consoleio/system.h"

namespace consoleio {

int RunDialogue(ByteSource& input, ByteSink& output,
                const ReportSettings& settings, const Dialogue& dialogue) {
  Console console(input, output);
  try {
    dialogue(console);
  } catch (const ConsoleError& error) {
    console.WriteFinal(FailureReport(error, settings.module_name,
                                     ImageOffset(error.call_site()),
                                     settings.utf8_message));
    return 1;
  }
  // Bytes that cannot be handed over at the end are a failed run, too.
  return console.WriteFinal({}) ? 0 : 1;
}

int RunProgram(const char* argv0, const Dialogue& dialogue) {
  IgnoreBrokenPipeSignal();
  std::unique_ptr<ByteSource> input = OpenStandardInput();
  std::unique_ptr<ByteSink> output = OpenStandardOutput();
  ReportSettings settings;
  settings.module_name = ProgramFileName(argv0);
  settings.utf8_message =
      output->Kind() == SinkKind::kTerminal && TerminalTakesUtf8();
  return RunDialogue(*input, *output, settings, dialogue);
}

}  // namespace consoleio
