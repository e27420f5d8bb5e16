// Runs a built program as a user or a script would: bytes on standard input,
// the bytes of standard output and the exit status back. Standard input and
// output can also be a closed descriptor, a directory, a regular file,
// /dev/full or a pipe whose reader has gone away.
#ifndef TESTS_RUN_BINARY_H_
#define TESTS_RUN_BINARY_H_

#include <string>
#include <vector>

namespace e2e {

enum class InputKind { kPipe, kClosed, kDirectory };
enum class OutputKind { kPipe, kRegularFile, kFullDevice, kGoneReader };

struct RunOptions {
  InputKind input = InputKind::kPipe;
  OutputKind output = OutputKind::kPipe;
  std::string argv0;  // the name to start the program under; the path if empty
  std::vector<std::string> arguments;  // the command line after argv[0]
  // Standard error collected into Outcome::error; else it is the test's own.
  bool capture_error = false;
  double timeout_seconds = 30;  // the child is killed after this
  // Bytes of `filler` sent before the input, made as they are sent, so that
  // a huge line costs the test no memory (the child inherits none of it).
  std::size_t filler_count = 0;
  char filler = ' ';
  // POSIX only. Standard input left non-blocking, as another program may
  // leave a terminal; the input is sent only after `input_delay_seconds`,
  // so that the program's first read finds nothing there yet.
  bool nonblocking_input = false;
  double input_delay_seconds = 0;
  // POSIX only. A standard output pipe left non-blocking, whose reader
  // starts reading only after `output_delay_seconds`: a program that writes
  // more than the pipe holds meets short writes and a full pipe.
  bool nonblocking_output = false;
  double output_delay_seconds = 0;
  // POSIX only; -1 for none. RLIMIT_FSIZE in bytes, with SIGXFSZ at its
  // default action (ending the process) as a shell leaves it, and
  // RLIMIT_AS in bytes.
  long file_size_limit = -1;
  long address_space_limit = -1;
};

struct Outcome {
  std::string output;  // everything written to standard output
  std::string error;   // standard error, when RunOptions::capture_error
  int exit_code = -1;  // -1 when the program did not exit by itself
  int signal = 0;      // the signal that ended it, or 0
  bool timed_out = false;
  long max_rss_kib = 0;  // the child's peak resident memory
};

// Starts `path` with `input` on its standard input (closed after the last
// byte) and waits for it to end.
Outcome RunBinary(const std::string& path, const std::string& input,
                  const RunOptions& options = {});

// RunBinary with `arguments` after argv[0] and standard error captured, as
// the tests of the command lines run a program.
inline Outcome RunCommand(const std::string& path,
                          const std::vector<std::string>& arguments,
                          const std::string& input = "",
                          RunOptions options = {}) {
  options.arguments = arguments;
  options.capture_error = true;
  return RunBinary(path, input, options);
}

}  // namespace e2e

#endif  // TESTS_RUN_BINARY_H_
