#include "consoleio/options.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace consoleio {

namespace {

bool IsNumberStart(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// The problems a command line can have before any value is looked at.
constexpr std::string_view kUnknownOption = "unbekannte Option";
constexpr std::string_view kMissingValue = "Option verlangt einen Wert";
constexpr std::string_view kNoValueTaken = "Option nimmt keinen Wert an";

Problem ProblemWith(std::string_view text, std::string_view subject) {
  return Problem{std::string(text), std::string(subject)};
}

// Whether `argument` is read as options: it starts with "-" and is neither
// "-" alone nor a negative number ("-500", "-.5"), which no option can be.
bool IsOption(std::string_view argument) {
  if (argument.size() < 2 || argument[0] != '-') return false;
  return !IsNumberStart(argument[1]);
}

// Walks the arguments once, left to right; `error` is set at the first
// problem and ends the walk.
class ArgumentReader {
 public:
  ArgumentReader(std::span<const std::string_view> arguments,
                 std::span<const KnownOption> known)
      : arguments_(arguments), known_(known) {}

  OrProblem<CommandLine> Read() {
    bool options_ended = false;
    while (next_ < arguments_.size() && !error_) {
      const std::string_view argument = arguments_[next_++];
      if (options_ended || !IsOption(argument)) {
        line_.operands.push_back(argument);
      } else if (argument == "--") {
        options_ended = true;
      } else if (argument.starts_with("--")) {
        ReadLong(argument);
      } else {
        ReadShortGroup(argument);
      }
    }
    if (error_) return *std::move(error_);
    return std::move(line_);
  }

 private:
  // "--name", "--name=value" or "--name value".
  void ReadLong(std::string_view argument) {
    const std::string_view body = argument.substr(2);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const KnownOption* option = FindLong(name);
    if (option == nullptr) {
      error_ = ProblemWith(kUnknownOption, argument);
    } else if (!option->takes_value) {
      if (equals != std::string_view::npos) {
        error_ = ProblemWith(kNoValueTaken, argument);
      } else {
        line_.options.push_back({option->id, {}});
      }
    } else if (equals != std::string_view::npos) {
      line_.options.push_back({option->id, body.substr(equals + 1)});
    } else {
      TakeNextAsValue(*option, argument);
    }
  }

  // "-w", "-wz", "-s3", "-ws3" or "-s 3": flags up to the first option that
  // takes a value, which takes the rest of the group or the next argument.
  void ReadShortGroup(std::string_view argument) {
    for (std::size_t i = 1; i < argument.size(); ++i) {
      const KnownOption* option = FindShort(argument[i]);
      if (option == nullptr) {
        error_ = ProblemWith(kUnknownOption, std::string{'-', argument[i]});
        return;
      }
      if (!option->takes_value) {
        line_.options.push_back({option->id, {}});
        continue;
      }
      if (i + 1 < argument.size()) {
        line_.options.push_back({option->id, argument.substr(i + 1)});
      } else {
        TakeNextAsValue(*option, std::string{'-', argument[i]});
      }
      return;
    }
  }

  // The value is the next argument, whatever it looks like ("-s -1").
  void TakeNextAsValue(const KnownOption& option, std::string_view written) {
    if (next_ == arguments_.size()) {
      error_ = ProblemWith(kMissingValue, written);
      return;
    }
    line_.options.push_back({option.id, arguments_[next_++]});
  }

  const KnownOption* FindLong(std::string_view name) const {
    if (name.empty()) return nullptr;
    return Find([name](const KnownOption& o) { return o.long_name == name; });
  }

  const KnownOption* FindShort(char name) const {
    if (name == '\0') return nullptr;
    return Find([name](const KnownOption& o) { return o.short_name == name; });
  }

  // The first known option that `matches`, or null.
  template <typename Predicate>
  const KnownOption* Find(Predicate matches) const {
    const auto found = std::find_if(known_.begin(), known_.end(), matches);
    return found == known_.end() ? nullptr : &*found;
  }

  std::span<const std::string_view> arguments_;
  std::span<const KnownOption> known_;
  std::size_t next_ = 0;
  CommandLine line_;
  std::optional<Problem> error_;
};

}  // namespace

OrProblem<CommandLine> ParseArguments(
    std::span<const std::string_view> arguments,
    std::span<const KnownOption> known) {
  return ArgumentReader(arguments, known).Read();
}

Problem SurplusOperand(std::string_view operand) {
  return ProblemWith("\374berz\344hliger Operand", operand);
}

bool Given(const CommandLine& line, int id) {
  return std::any_of(line.options.begin(), line.options.end(),
                     [id](const OptionUse& use) { return use.id == id; });
}

std::vector<OptionUse> LastUses(const CommandLine& line) {
  std::vector<OptionUse> last;
  for (auto use = line.options.begin(); use != line.options.end(); ++use) {
    const bool used_again = std::any_of(
        use + 1, line.options.end(),
        [id = use->id](const OptionUse& later) { return later.id == id; });
    if (!used_again) last.push_back(*use);
  }
  return last;
}

std::vector<std::string_view> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

}  // namespace consoleio
