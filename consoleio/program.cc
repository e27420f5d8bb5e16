#include "consoleio/program.h"

#include <cstdlib>
#include <new>
#include <string>

#include "consoleio/console_error.h"
#include "consoleio/failure_report.h"
#include "consoleio/system.h"

namespace consoleio {

namespace {

ReportText Report(const ConsoleError& error, const ReportSettings& settings) {
  return FailureReport(error, settings.module_name,
                       ImageOffset(error.call_site()), settings.utf8_message);
}

// Memory that ran out where no statement of the dialogue can be named: the
// report is positioned at the statement that started the run.
ReportText OutOfMemoryReport(const ReportSettings& settings) {
  return Report(ConsoleError::OutOfMemory(settings.entry_site), settings);
}

// The report of memory that ran out before the console had its buffers,
// handed to the system with no buffer in between.
int ReportStraight(ByteSink& output, const ReportSettings& settings) {
  const ReportText report = OutOfMemoryReport(settings);
  output.Write(report.view().data(), report.view().size());
  return 1;
}

// How the report names a program started under `argv0` and encodes its
// message for `output`, taken when a run writes its first report rather than
// before every run: the program's file name and the character set of a
// terminal are library calls that a run writing no report would pay for
// nothing. `entry_site` positions a report of memory that ran out before any
// statement of the dialogue.
class SettingsOnDemand {
 public:
  SettingsOnDemand(const char* argv0, const void* entry_site,
                   const ByteSink& output)
      : argv0_(argv0), entry_site_(entry_site), output_(output) {}

  const ReportSettings& operator()() {
    if (!taken_) Take();
    return settings_;
  }

 private:
  void Take() {
    settings_.entry_site = entry_site_;
    try {
      name_ = ProgramFileName(argv0_);
      settings_.module_name = name_;
    } catch (const std::bad_alloc&) {
      // The throw takes its room from the runtime's reserve for exceptions,
      // or from what memory is left; with none at all, RunProgram has
      // already ended in ReportWithoutMemory, as its stream could not be
      // taken either. The name is then the view of argv0 that a report
      // written without memory gives.
      settings_.module_name = ProgramFileNameInPlace(argv0_);
    }
    settings_.utf8_message = TakesUtf8(output_);
    taken_ = true;
  }

  const char* argv0_;
  const void* entry_site_;
  const ByteSink& output_;
  bool taken_ = false;
  std::string name_;
  ReportSettings settings_;
};

// The EOutOfMemory report with no memory at all: the sink in reserve, the
// module named by a view of argv0, the text on the stack, one write. Returns
// the exit code.
int ReportWithoutMemory(const char* argv0, const void* entry_site) {
  ByteSink& output = StandardOutputInReserve();
  const ReportText report = FailureReport(
      ConsoleError::OutOfMemory(entry_site), ProgramFileNameInPlace(argv0),
      ImageOffset(entry_site), TakesUtf8(output));
  output.Write(report.view().data(), report.view().size());
  return 1;
}

// What the new-handler of a program's start needs to know: RunMain sets it
// once, before the command line is read, for the process's one run.
struct StartSite {
  const char* argv0 = nullptr;
  const void* entry_site = nullptr;
};
StartSite start_site;

// Memory that runs out while the command line is read ends the run here,
// with the report written without memory: the first allocations of a process
// can fail before the C++ runtime has its reserve for exceptions, and then a
// std::bad_alloc could find no room for itself and abort the process.
[[noreturn]] void EndShortOfMemory() {
  std::set_new_handler(nullptr);
  IgnoreWriteSignals();
  std::_Exit(ReportWithoutMemory(start_site.argv0, start_site.entry_site));
}

// RunDialogue, with the report's settings asked of `settings()` (a callable
// giving a const ReportSettings&) only when a report is written.
template <typename Settings>
int RunReporting(ByteSource& input, ByteSink& output, Settings& settings,
                 const Dialogue& dialogue) {
  Console console(input, output);
  if (!console.has_memory()) return ReportStraight(output, settings());
  // From here a shortage is reported after the buffered output.
  std::set_new_handler(nullptr);
  try {
    dialogue(console);
  } catch (const ConsoleError& error) {
    console.WriteFinal(Report(error, settings()).view());
    return 1;
  } catch (const std::bad_alloc&) {
    console.WriteFinal(OutOfMemoryReport(settings()).view());
    return 1;
  }
  // Bytes that cannot be handed over at the end are a failed run, too.
  return console.WriteFinal({}) ? 0 : 1;
}

}  // namespace

int RunDialogue(ByteSource& input, ByteSink& output,
                const ReportSettings& settings, const Dialogue& dialogue) {
  auto given = [&settings]() -> const ReportSettings& { return settings; };
  return RunReporting(input, output, given, dialogue);
}

int RunProgram(const char* argv0, const Dialogue& dialogue) {
  IgnoreWriteSignals();
  std::unique_ptr<ByteSink> output = OpenStandardOutput();
  if (output == nullptr) {
    return ReportWithoutMemory(argv0, __builtin_return_address(0));
  }
  SettingsOnDemand settings(argv0, __builtin_return_address(0), *output);
  std::unique_ptr<ByteSource> input = OpenStandardInput();
  if (input == nullptr) return ReportStraight(*output, settings());
  return RunReporting(*input, *output, settings, dialogue);
}

int RunMain(int argc, char** argv, int (*start)(int argc, char** argv)) {
  start_site = {argc > 0 ? argv[0] : nullptr, __builtin_return_address(0)};
  std::set_new_handler(EndShortOfMemory);
  try {
    return start(argc, argv);
  } catch (const std::bad_alloc&) {
    EndShortOfMemory();
  }
}

}  // namespace consoleio
