// Runs a built program on a pseudo-terminal, as a person at a terminal
// would: standard input, output and error are the terminal, with the
// kernel's default line discipline (lines edited and echoed by the kernel,
// Enter typed as CR and handed to the program as LF, LF written as CR LF,
// the end-of-file key ending a read with no bytes). The test types keys,
// reads the screen, and can wait until the program sits blocked in a read
// of its standard input. Linux only: the blocked read is seen in /proc.
#ifndef TESTS_RUN_TERMINAL_H_
#define TESTS_RUN_TERMINAL_H_

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

class Terminal {
 public:
  // Starts `path` (also its argv[0]) with `arguments` after it and exactly
  // `environment`, a list of NAME=value entries. Throws std::runtime_error
  // when it cannot.
  Terminal(const std::string& path, const std::vector<std::string>& environment,
           const std::vector<std::string>& arguments = {});
  // Kills the program if it still runs.
  ~Terminal();

  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Waits until the program is blocked in a read of its standard input that
  // began after the last keys were typed, while `shown` holds for the
  // screen. A program cannot write while it is blocked, so what `shown`
  // finds was written before the read. False when the program ended or
  // `timeout_seconds` passed first.
  bool WaitForPrompt(const std::function<bool(std::string_view)>& shown,
                     double timeout_seconds = 10);
  // The same for a screen that ends with `text`.
  bool WaitForPrompt(std::string_view text, double timeout_seconds = 10);

  // Types `keys` as the keyboard sends them: "\r" is Enter.
  void Type(std::string_view keys);
  // The key that ends the input at the start of a line (VEOF, Ctrl-D).
  char EndOfFileKey() const { return end_of_file_key_; }

  // Everything shown on the terminal so far, echo included.
  const std::string& screen() const { return screen_; }

  // Waits for the program to end and takes the rest of the screen. Its exit
  // code, or -1 when it died of a signal or was killed after
  // `timeout_seconds`.
  int WaitForExit(double timeout_seconds = 10);

 private:
  // What /proc tells about the program's reads.
  struct ReadState {
    bool blocked_in_input_read = false;
    std::uint64_t reads_done = 0;
  };

  // The state now; all false and 0 once the program has ended.
  ReadState State() const;
  // Moves what the terminal has to `screen_`, waiting up to `wait_ms` for
  // the first byte.
  void Drain(int wait_ms);
  // True once the program has ended; reaps it.
  bool Ended();

  int master_ = -1;
  // The program's side, kept open here too: once the last descriptor of it
  // closes, the kernel drops what the screen has not yet read.
  int terminal_ = -1;
  pid_t pid_ = -1;
  char end_of_file_key_ = '\x04';
  std::string screen_;
  bool typed_ = false;
  std::uint64_t reads_when_typed_ = 0;  // completed reads when last typed
  bool ended_ = false;
  int exit_code_ = -1;
};

// How the terminal shows `text` that a program writes: the line discipline
// turns every LF into CR LF.
std::string OnScreen(std::string_view text);

}  // namespace e2e

#endif  // TESTS_RUN_TERMINAL_H_
