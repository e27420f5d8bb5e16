// Each program's --help and its manual page name the same long options, so
// that an option added to one of them alone is caught; and the help is
// written in the locale's character set.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "gtest/gtest.h"
#include "tests/run_binary.h"

namespace {

// The long names in a text: "--stufe" in --help, "\-\-stufe" in the page.
std::set<std::string> LongNames(const std::string& text,
                                const std::string& dashes) {
  const std::regex name(dashes + "([a-z]+)");
  std::set<std::string> names;
  for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end;
       ++it) {
    names.insert((*it)[1].str());
  }
  return names;
}

// The section OPTIONEN of a manual page.
std::string OptionsSection(const char* path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream page;
  page << file.rdbuf();
  const std::string text = page.str();
  const std::size_t begin = text.find("\n.SH OPTIONEN\n");
  if (begin == std::string::npos) return "";
  const std::size_t end = text.find("\n.SH ", begin + 1);
  return text.substr(begin, end - begin);
}

struct Program {
  const char* path;
  const char* manual_page;
};

class HelpAndManualPage : public testing::TestWithParam<Program> {};

TEST_P(HelpAndManualPage, NameTheSameOptions) {
  e2e::RunOptions options;
  options.arguments = {"--help"};
  const e2e::Outcome help = e2e::RunBinary(GetParam().path, "", options);
  ASSERT_EQ(help.exit_code, 0);
  const std::set<std::string> in_help = LongNames(help.output, "--");
  const std::set<std::string> in_page =
      LongNames(OptionsSection(GetParam().manual_page), "\\\\-\\\\-");
  EXPECT_EQ(in_page, in_help);
  EXPECT_TRUE(in_help.contains("help") && in_help.contains("version"));
}

#if !defined(_WIN32)
// LC_ALL set to `value` while it lives, for the programs started meanwhile.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* value) {
    if (const char* old = std::getenv("LC_ALL")) saved_ = old;
    setenv("LC_ALL", value, 1);
  }
  ~ScopedLocale() {
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::optional<std::string> saved_;
};

std::string HelpUnder(const char* path, const char* locale) {
  const ScopedLocale scoped(locale);
  e2e::RunOptions options;
  options.arguments = {"--help"};
  return e2e::RunBinary(path, "", options).output;
}

// The help's letters are Windows-1252, or UTF-8 under a UTF-8 locale even
// into a pipe, since a help is read through a pager as often as not. Its
// umlauts lie in the Latin-1 half of Windows-1252, two UTF-8 bytes each.
TEST_P(HelpAndManualPage, HelpFollowsTheLocale) {
  const std::string plain = HelpUnder(GetParam().path, "C");
  std::string expected;
  for (char c : plain) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      expected += c;
    } else {
      expected += static_cast<char>(0xC0 | (byte >> 6));
      expected += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  EXPECT_NE(expected, plain) << "no umlaut in the help";
  EXPECT_EQ(HelpUnder(GetParam().path, "C.UTF-8"), expected);
  EXPECT_EQ(HelpUnder(GetParam().path, "de_DE.ISO-8859-15"), plain);
}
#endif

INSTANTIATE_TEST_SUITE_P(
    Programs, HelpAndManualPage,
    testing::Values(Program{NUMBRILL_PATH, NUMBRILL_MANUAL_PAGE},
                    Program{RENDIX_PATH, RENDIX_MANUAL_PAGE}),
    [](const testing::TestParamInfo<Program>& info) {
      return info.index == 0 ? std::string("numbrill") : std::string("rendix");
    });

}  // namespace
