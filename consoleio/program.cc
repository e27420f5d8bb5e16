#include "consoleio/program.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "consoleio/console_error.h"
#include "consoleio/failure_report.h"
#include "consoleio/system.h"

namespace consoleio {

namespace {

// The locale's character set as the environment names it: LC_ALL, else
// LC_CTYPE, else LANG, the first that is set and not empty.
bool LocaleIsUtf8() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("utf-8") != std::string::npos ||
           lower.find("utf8") != std::string::npos;
  }
  return false;
}

}  // namespace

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
#if defined(_WIN32)
  // A Windows console gets every byte as UTF-16 (byte_stream_windows.cc), so
  // the message stays Windows-1252 whatever the environment says.
  constexpr bool kTerminalMayTakeUtf8 = false;
#else
  constexpr bool kTerminalMayTakeUtf8 = true;
#endif
  settings.utf8_message = kTerminalMayTakeUtf8 &&
                          output->Kind() == SinkKind::kTerminal &&
                          LocaleIsUtf8();
  return RunDialogue(*input, *output, settings, dialogue);
}

}  // namespace consoleio
