// rendix's table mode with standard error at a pseudo-terminal: the
// progress line shows there only while standard input is a regular file
// and standard output goes elsewhere, is erased at the end, and never
// reaches standard output. The streams are set up by a shell that then
// runs rendix in its place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/run_terminal.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

const std::string kRows =
    "Summe;Laufzeit;Endwert\n1000;5;1500\n1000,5;10;2001\n";
const std::string kAnswers =
    "Summe;Laufzeit;Endwert;Zins\r\n1000;5;1500;8,4\r\n"
    "1000,5;10;2001;7,2\r\n";

class TableTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("rendix-table-terminal-" + std::to_string(::getpid()));
    fs::create_directories(directory_);
    std::ofstream(directory_ / "zinsen.csv", std::ios::binary) << kRows;
  }
  void TearDown() override { fs::remove_all(directory_); }

  // Runs `script` in a shell at the terminal, with $0 the program, $1 the
  // table and $2 a file for standard output; returns the screen.
  std::string Run(const std::string& script) {
    Terminal terminal(
        "/bin/sh", {"LANG=C"},
        {"-c", script, RENDIX_PATH, (directory_ / "zinsen.csv").string(),
         (directory_ / "ergebnis.csv").string()});
    EXPECT_EQ(terminal.WaitForExit(), 0) << script;
    return terminal.screen();
  }

  std::string Written() const {
    std::ifstream file(directory_ / "ergebnis.csv", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

 private:
  fs::path directory_;
};

TEST_F(TableTerminalTest, ProgressOfAFileIsShownAndErased) {
  const std::string screen = Run(R"(exec "$0" -t < "$1" > "$2")");
  EXPECT_TRUE(screen.starts_with("\rrendix: 1 Zeile, ")) << screen;
  EXPECT_TRUE(screen.ends_with("\r\x1b[K")) << screen;
  EXPECT_EQ(screen.find('\n'), std::string::npos) << screen;
  EXPECT_EQ(Written(), kAnswers);
}

TEST_F(TableTerminalTest, NoProgressFromAPipeOrBesideRowsOnTheTerminal) {
  EXPECT_EQ(Run(R"(cat "$1" | "$0" -t > "$2")"), "");
  EXPECT_EQ(Written(), kAnswers);
  EXPECT_EQ(Run(R"(exec "$0" -t < "$1")"), OnScreen(kAnswers));
}

}  // namespace
}  // namespace e2e
