#include "tests/run_terminal.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// How long a wait sleeps between two looks at the program.
constexpr int kPollMilliseconds = 1;
// After the end, how long the last bytes may take to reach the screen.
constexpr int kLastBytesMilliseconds = 100;

Clock::time_point Deadline(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(seconds));
}

// The words of a /proc/<pid>/<file>, empty when it cannot be read (the
// program has ended).
std::string ProcFile(pid_t pid, const char* file) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// In the child: the terminal becomes the three standard streams, then the
// program runs. Never returns. The program gets a session of its own but
// not the terminal as its controlling one, as it would under a shell: so its
// end hangs up no terminal, which would throw away what it wrote last.
[[noreturn]] void StartChild(int terminal, char* const* argv,
                             char* const* environment) {
  setsid();
  for (int stream = 0; stream <= 2; ++stream) dup2(terminal, stream);
  close(terminal);
  // A child left behind by a failed test must not outlive it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  signal(SIGPIPE, SIG_DFL);
  execve(argv[0], argv, environment);
  _exit(127);
}

// The null-terminated list of pointers that execve takes; `words` must
// outlive it.
std::vector<char*> ExecList(std::vector<std::string>& words) {
  std::vector<char*> list;
  list.reserve(words.size() + 1);
  for (std::string& word : words) list.push_back(word.data());
  list.push_back(nullptr);
  return list;
}

}  // namespace

Terminal::Terminal(const std::string& path,
                   const std::vector<std::string>& environment,
                   const std::vector<std::string>& arguments) {
  // No settings and no window size given: the kernel's defaults stand.
  if (openpty(&master_, &terminal_, nullptr, nullptr, nullptr) != 0) {
    throw std::runtime_error("openpty failed");
  }
  termios settings{};
  if (tcgetattr(terminal_, &settings) == 0) {
    end_of_file_key_ = static_cast<char>(settings.c_cc[VEOF]);
  }
  // Everything the child needs is made before fork.
  std::vector<std::string> words = {path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> entries = environment;
  std::vector<char*> argv = ExecList(words);
  std::vector<char*> envp = ExecList(entries);

  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    close(master_);
    StartChild(terminal_, argv.data(), envp.data());
  }
}

Terminal::~Terminal() {
  if (!Ended()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  close(terminal_);
  close(master_);
}

Terminal::ReadState Terminal::State() const {
  ReadState state;
  // "<number> <arg0> ..." while in a system call, "running" otherwise.
  std::istringstream syscall(ProcFile(pid_, "syscall"));
  long number = -1;
  std::string descriptor;
  if (syscall >> number >> descriptor) {
    state.blocked_in_input_read = number == SYS_read && descriptor == "0x0";
  }
  // The count of completed reads, to tell a new read from an old one.
  std::istringstream io(ProcFile(pid_, "io"));
  for (std::string key; io >> key;) {
    if (key == "syscr:") io >> state.reads_done;
  }
  return state;
}

void Terminal::Drain(int wait_ms) {
  pollfd ready{master_, POLLIN, 0};
  while (poll(&ready, 1, wait_ms) > 0) {
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return;
    screen_.append(buffer, static_cast<std::size_t>(n));
    wait_ms = 0;
  }
}

bool Terminal::Ended() {
  if (ended_) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  ended_ = true;
  exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

bool Terminal::WaitForPrompt(const std::function<bool(std::string_view)>& shown,
                             double timeout_seconds) {
  const Clock::time_point deadline = Deadline(timeout_seconds);
  for (;;) {
    // The state first: whatever the program wrote before the read it is
    // seen in, the screen then catches up with.
    const ReadState state = State();
    Drain(0);
    // A read still counted as before the typing is the one the keys end.
    const bool new_read = !typed_ || state.reads_done > reads_when_typed_;
    if (state.blocked_in_input_read && new_read && shown(screen_)) return true;
    if (Ended()) {
      Drain(kLastBytesMilliseconds);
      return false;
    }
    if (Clock::now() > deadline) return false;
    Drain(kPollMilliseconds);
  }
}

bool Terminal::WaitForPrompt(std::string_view text, double timeout_seconds) {
  return WaitForPrompt(
      [text](std::string_view screen) { return screen.ends_with(text); },
      timeout_seconds);
}

void Terminal::Type(std::string_view keys) {
  reads_when_typed_ = State().reads_done;
  typed_ = true;
  while (!keys.empty()) {
    const ssize_t n = write(master_, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("typing on the terminal failed");
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

int Terminal::WaitForExit(double timeout_seconds) {
  const Clock::time_point deadline = Deadline(timeout_seconds);
  while (!Ended()) {
    if (Clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      ended_ = true;
      return -1;
    }
    Drain(kPollMilliseconds);
  }
  Drain(kLastBytesMilliseconds);
  return exit_code_;
}

std::string OnScreen(std::string_view text) {
  std::string shown;
  for (char c : text) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  return shown;
}

}  // namespace e2e
