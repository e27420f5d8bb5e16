#include "consoleio/usage.h"

#include <memory>

#include "consoleio/system.h"
#include "consoleio/version.h"
#include "consoleio/windows_1252.h"

namespace consoleio {

namespace {

// Hands all of `text` to `sink`; false when the system refused any of it.
bool WriteAll(ByteSink& sink, std::string_view text) {
  return sink.Write(text.data(), text.size()).error == 0;
}

}  // namespace

std::string VersionText(std::string_view program) {
  std::string text(program);
  text += ' ';
  text += kVersion;
  text += kTextLineEnd;
  return text;
}

std::string ProblemLine(std::string_view program, const Problem& problem,
                        bool utf8_problem) {
  std::string text(program);
  text += ": ";
  text += utf8_problem ? Utf8FromWindows1252(problem.text) : problem.text;
  if (problem.subject) {
    text += ": ";
    text += *problem.subject;
  }
  text += kTextLineEnd;
  return text;
}

std::string UsageErrorText(std::string_view program, const Problem& error,
                           bool utf8_problem) {
  std::string text = ProblemLine(program, error, utf8_problem);
  text += "Weitere Informationen: ";
  text += program;
  text += " --help";
  text += kTextLineEnd;
  return text;
}

int WriteEarlyExit(const EarlyExit& exit, std::string_view program,
                   ByteSink& output, ByteSink& error,
                   EarlyExitEncoding encoding) {
  if (const auto* text = std::get_if<OutputText>(&exit)) {
    const bool written = encoding.utf8_text
                             ? WriteAll(output, Utf8FromWindows1252(text->text))
                             : WriteAll(output, text->text);
    return written ? 0 : 1;
  }
  // A usage error that cannot be shown is still a usage error.
  WriteAll(error, UsageErrorText(program, std::get<Problem>(exit),
                                 encoding.utf8_problem));
  return kUsageExitCode;
}

int EndBeforeDialogue(const EarlyExit& exit, std::string_view program) {
  IgnoreWriteSignals();
  std::unique_ptr<ByteSink> output = OpenStandardOutput();
  std::unique_ptr<ByteSink> error = OpenStandardError();
  // Without memory for the streams nothing can be shown; the exit code
  // still tells what ended the run.
  if (output == nullptr || error == nullptr) {
    return std::holds_alternative<OutputText>(exit) ? 1 : kUsageExitCode;
  }
  // The help follows the locale alone, into a pipe too, as it is read
  // through a pager as often as at the terminal; a usage error follows the
  // report's rule.
  return WriteEarlyExit(
      exit, program, *output, *error,
      {.utf8_text = TerminalTakesUtf8(), .utf8_problem = TakesUtf8(*error)});
}

int EndWithProblem(std::string_view program, const Problem& problem,
                   int exit_code) {
  IgnoreWriteSignals();
  std::unique_ptr<ByteSink> error = OpenStandardError();
  if (error != nullptr) {
    WriteAll(*error, ProblemLine(program, problem, TakesUtf8(*error)));
  }
  return exit_code;
}

}  // namespace consoleio
