/*
 * Runs a program as a child process with chosen descriptors and limits, and returns its output,
 * exit state and peak memory. RunBinary prepares the pipes and files, forks, and lets StartChild
 * turn the child into the program. The parent then closes its copies of the child's descriptors,
 * and Exchange moves input and output through one poll loop, with Feed supplying the bytes. Only
 * after that is the child reaped and are the temporary files read and removed. The closing of
 * descriptors carries the design, since end of input and end of output are both signalled by the
 * last copy going away.
 */
#include "tests/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace e2e {

namespace {

// 64 MiB, that is 67108864 bytes, used when the caller sets no file size limit.
constexpr rlim_t kMaxOutputFile = 64 << 20;

struct Pipe {
  int read_end = -1;
  int write_end = -1;
};

Pipe MakePipe() {
  int ends[2];
  // Close-on-exec keeps the child from inheriting the spare ends: holding the write end of its own
  // input, it would never see the end of input. The copies dup2 makes lose the flag and stay open.
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  return Pipe{ends[0], ends[1]};
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  // The -1 makes a second call harmless and, in Exchange, takes the descriptor out of the poll.
  fd = -1;
}

std::string TemporaryFileName() {
  const char* dir = std::getenv("TMPDIR");
  std::string name =
      std::string(dir != nullptr ? dir : "/tmp") + "/run_binary_XXXXXX";
  // mkstemp overwrites the X's in place and creates the file, which the caller must remove.
  int fd = mkstemp(name.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  return name;
}

// In the child: puts the chosen descriptors in place of 0, 1 and (when it
// is open) 2, then runs the program. Never returns.
[[noreturn]] void StartChild(const std::string& path, const RunOptions& options,
                             int input_fd, int output_fd, int error_fd) {
  if (options.input == InputKind::kClosed) {
    close(0);
  } else {
    dup2(input_fd, 0);
  }
  dup2(output_fd, 1);
  if (error_fd >= 0) dup2(error_fd, 2);
  // RunBinary ignores SIGPIPE, and an ignored signal stays ignored across fork and exec; the
  // program is to start with the default.
  signal(SIGPIPE, SIG_DFL);
  // A runaway child must neither outlive the test nor fill the disk.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  rlim_t file_limit = kMaxOutputFile;
  // With a limit of the caller's, 0 included, exceeding it raises SIGXFSZ and by default kills the
  // child. Otherwise the signal is ignored and the write fails with an error.
  if (options.file_size_limit >= 0) {
    file_limit = static_cast<rlim_t>(options.file_size_limit);
    signal(SIGXFSZ, SIG_DFL);
  } else {
    signal(SIGXFSZ, SIG_IGN);
  }
  rlimit file_size{file_limit, file_limit};
  setrlimit(RLIMIT_FSIZE, &file_size);
  if (options.address_space_limit >= 0) {
    // The loader's complaints where the limit leaves it no room.
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    const auto limit = static_cast<rlim_t>(options.address_space_limit);
    rlimit address_space{limit, limit};
    setrlimit(RLIMIT_AS, &address_space);
  }
  std::string argv0 = options.argv0.empty() ? path : options.argv0;
#if defined(E2E_EMULATOR)
  // A cross build: the program runs under the emulator that runs the test
  // (CMAKE_CROSSCOMPILING_EMULATOR, qemu-user), its argv[0] set with -0.
  std::vector<std::string> words = {E2E_EMULATOR, "-0", argv0, path};
#else
  std::vector<std::string> words = {argv0};
#endif
  words.insert(words.end(), options.arguments.begin(), options.arguments.end());
  // These pointers lead into the strings of `words`, which must not change or move before execv.
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
#if defined(E2E_EMULATOR)
  execv(argv[0], argv.data());
#else
  execv(path.c_str(), argv.data());
#endif
  // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from the
  // test, which would otherwise run or be flushed twice.
  _exit(127);
}

// Only the pipe kinds fill `output_pipe`; for the others both its ends stay -1, by which RunBinary
// and Exchange tell the cases apart.
int OpenOutput(const RunOptions& options, const std::string& file_name,
               Pipe& output_pipe) {
  switch (options.output) {
    case OutputKind::kRegularFile:
      return open(file_name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    case OutputKind::kFullDevice:
      // Every write to this device fails as if the disk were full.
      return open("/dev/full", O_WRONLY | O_CLOEXEC);
    case OutputKind::kPipe:
    case OutputKind::kGoneReader:
      output_pipe = MakePipe();
      return output_pipe.write_end;
  }
  return -1;
}

// The bytes for the child's standard input: the filler, then the input.
class Feed {
 public:
  // Keeps a reference to `input`, which must outlive the Feed.
  Feed(const std::string& input, const RunOptions& options)
      : input_(input), filler_left_(options.filler_count) {
    std::fill(std::begin(filler_), std::end(filler_), options.filler);
  }

  bool done() const { return filler_left_ == 0 && written_ == input_.size(); }

  // Writes the next piece to `fd`; false when the reader refuses.
  bool WriteTo(int fd) {
    const char* data = filler_;
    // A piece is either filler or input, never both. With 100000 filler bytes and full writes, the
    // pieces are 65536, then 34464, then the input; a short write just leaves more for the next
    // call.
    std::size_t size = std::min(filler_left_, sizeof filler_);
    if (size == 0) {
      data = input_.data() + written_;
      size = input_.size() - written_;
    }
    ssize_t n = write(fd, data, size);
    if (n <= 0) return false;
    std::size_t sent = static_cast<std::size_t>(n);
    if (filler_left_ > 0) {
      filler_left_ -= sent;
    } else {
      written_ += sent;
    }
    return true;
  }

 private:
  const std::string& input_;
  std::size_t filler_left_;
  std::size_t written_ = 0;
  char filler_[65536];
};

// Feeds the input and collects the output until the child closes its end,
// or until the deadline.
bool Exchange(Feed& feed, int input_fd, int output_fd, std::string& output,
              double timeout_seconds, double output_delay_seconds) {
  const auto start = std::chrono::steady_clock::now();
  auto deadline = start + std::chrono::duration<double>(timeout_seconds);
  const auto reading_from =
      start + std::chrono::duration<double>(output_delay_seconds);
  // With nothing to send, closing at once gives the child its end of input. The descriptors are
  // copies of the caller's numbers, closed here and not again by RunBinary.
  if (feed.done()) CloseIfOpen(input_fd);
  char buffer[65536];
  while (output_fd >= 0 || input_fd >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      CloseIfOpen(input_fd);
      CloseIfOpen(output_fd);
      return false;
    }
    // A negative descriptor is left out of the poll: so is the output
    // before its reader starts.
    const bool reading = std::chrono::steady_clock::now() >= reading_from;
    pollfd fds[2] = {{reading ? output_fd : -1, POLLIN, 0},
                     {input_fd, POLLOUT, 0}};
    // Before reading starts, short waits of 10 ms let the loop notice when the output delay is
    // over.
    const int wait_ms = reading ? static_cast<int>(left.count()) : 10;
    if (poll(fds, 2, wait_ms) < 0) continue;
    // A hang-up may leave bytes in the pipe, so reading goes on until read returns no more.
    if (reading && output_fd >= 0 &&
        (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      ssize_t n = read(output_fd, buffer, sizeof buffer);
      if (n > 0) {
        output.append(buffer, static_cast<std::size_t>(n));
      } else {
        CloseIfOpen(output_fd);
      }
    }
    if (input_fd >= 0 && (fds[1].revents & (POLLOUT | POLLHUP | POLLERR))) {
      // A child that stopped reading makes the write fail, which ends the feeding but not the
      // collecting of output.
      if (!feed.WriteTo(input_fd) || feed.done()) CloseIfOpen(input_fd);
    }
  }
  return true;
}

std::string ReadFile(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace

Outcome RunBinary(const std::string& path, const std::string& input,
                  const RunOptions& options) {
  signal(SIGPIPE, SIG_IGN);  // the child may stop reading its input early
  std::string file_name;
  if (options.output == OutputKind::kRegularFile)
    file_name = TemporaryFileName();

  Pipe input_pipe = MakePipe();
  if (options.nonblocking_input) {
    // The flag belongs to the open pipe end, which the child shares after fork and dup2, so it
    // applies to the program's standard input. The write end is separate and unaffected.
    fcntl(input_pipe.read_end, F_SETFL,
          fcntl(input_pipe.read_end, F_GETFL) | O_NONBLOCK);
  }
  int directory_fd = -1;
  if (options.input == InputKind::kDirectory) {
    directory_fd = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  Pipe output_pipe;
  int output_fd = OpenOutput(options, file_name, output_pipe);
  // True only for pipes: otherwise the write end is -1.
  if (options.nonblocking_output && output_fd == output_pipe.write_end) {
    fcntl(output_fd, F_SETFL, fcntl(output_fd, F_GETFL) | O_NONBLOCK);
  }
  std::string error_file_name;
  int error_fd = -1;
  // A file for the error output needs no reader while the child runs, so Exchange has only two
  // descriptors to serve.
  if (options.capture_error) {
    error_file_name = TemporaryFileName();
    error_fd = open(error_file_name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  }

  pid_t child = fork();
  if (child == 0) {
    StartChild(path, options,
               directory_fd >= 0 ? directory_fd : input_pipe.read_end,
               output_fd, error_fd);
  }
  CloseIfOpen(error_fd);
  // While the parent held this end, writing to a child that has quit would not fail.
  CloseIfOpen(input_pipe.read_end);
  CloseIfOpen(directory_fd);
  // For a pipe the output is the pipe's write end: one descriptor, closed
  // once.
  if (output_fd == output_pipe.write_end) output_pipe.write_end = -1;
  CloseIfOpen(output_fd);
  if (options.output == OutputKind::kGoneReader)
    CloseIfOpen(output_pipe.read_end);

  Outcome outcome;
  if (options.input_delay_seconds > 0) {
    usleep(static_cast<useconds_t>(options.input_delay_seconds * 1e6));
  }
  Feed feed(input, options);
  outcome.timed_out = !Exchange(
      feed, input_pipe.write_end, output_pipe.read_end, outcome.output,
      options.timeout_seconds, options.output_delay_seconds);
  // Must precede wait4, which would otherwise wait for as long as the child cares to run.
  if (outcome.timed_out) kill(child, SIGKILL);
  int status = 0;
  rusage usage{};
  // Unlike getrusage for all children, this gives the usage of this child alone, its peak memory
  // in KiB on Linux.
  wait4(child, &status, 0, &usage);
  outcome.max_rss_kib = usage.ru_maxrss;
  if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  // Read only after the child has ended, when the file holds all it wrote.
  if (!file_name.empty()) {
    outcome.output = ReadFile(file_name);
    std::remove(file_name.c_str());
  }
  if (!error_file_name.empty()) {
    outcome.error = ReadFile(error_file_name);
    std::remove(error_file_name.c_str());
  }
  return outcome;
}

}  // namespace e2e
