#include "consoleio/options.h"

#include <algorithm>
#include <utility>

namespace consoleio {

namespace {

// The problems a command line can have before any value is looked at.
constexpr std::string_view kUnknownOption = "unbekannte Option";
constexpr std::string_view kMissingValue = "Option verlangt einen Wert";
constexpr std::string_view kNoValueTaken = "Option nimmt keinen Wert an";
constexpr std::string_view kSurplusOperand = "\374berz\344hliger Operand";

UsageError Problem(std::string_view problem, std::string_view subject) {
  return UsageError{std::string(problem), std::string(subject)};
}

// Walks the arguments once, left to right; `error` is set at the first
// problem and ends the walk.
class ArgumentReader {
 public:
  ArgumentReader(std::span<const std::string_view> arguments,
                 std::span<const KnownOption> known, std::size_t max_operands)
      : arguments_(arguments), known_(known), max_operands_(max_operands) {}

  std::variant<CommandLine, UsageError> Read() {
    bool options_ended = false;
    while (next_ < arguments_.size() && !error_) {
      const std::string_view argument = arguments_[next_++];
      if (options_ended || argument == "-" || !argument.starts_with('-')) {
        AddOperand(argument);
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
  void AddOperand(std::string_view operand) {
    if (line_.operands.size() == max_operands_) {
      error_ = Problem(kSurplusOperand, operand);
      return;
    }
    line_.operands.push_back(operand);
  }

  // "--name", "--name=value" or "--name value".
  void ReadLong(std::string_view argument) {
    const std::string_view body = argument.substr(2);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const std::optional<std::size_t> option = FindLong(name);
    if (!option) {
      error_ = Problem(kUnknownOption, argument);
    } else if (!known_[*option].takes_value) {
      if (equals != std::string_view::npos) {
        error_ = Problem(kNoValueTaken, argument);
      } else {
        line_.options.push_back({*option, {}});
      }
    } else if (equals != std::string_view::npos) {
      line_.options.push_back({*option, body.substr(equals + 1)});
    } else {
      TakeNextAsValue(*option, argument);
    }
  }

  // "-w", "-wz", "-s3", "-ws3" or "-s 3": flags up to the first option that
  // takes a value, which takes the rest of the group or the next argument.
  void ReadShortGroup(std::string_view argument) {
    for (std::size_t i = 1; i < argument.size(); ++i) {
      const std::optional<std::size_t> option = FindShort(argument[i]);
      if (!option) {
        error_ = Problem(kUnknownOption, std::string{'-', argument[i]});
        return;
      }
      if (!known_[*option].takes_value) {
        line_.options.push_back({*option, {}});
        continue;
      }
      if (i + 1 < argument.size()) {
        line_.options.push_back({*option, argument.substr(i + 1)});
      } else {
        TakeNextAsValue(*option, std::string{'-', argument[i]});
      }
      return;
    }
  }

  // The value is the next argument, whatever it looks like ("-s -1").
  void TakeNextAsValue(std::size_t option, std::string_view written) {
    if (next_ == arguments_.size()) {
      error_ = Problem(kMissingValue, written);
      return;
    }
    line_.options.push_back({option, arguments_[next_++]});
  }

  std::optional<std::size_t> FindLong(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    return Find([name](const KnownOption& o) { return o.long_name == name; });
  }

  std::optional<std::size_t> FindShort(char name) const {
    if (name == '\0') return std::nullopt;
    return Find([name](const KnownOption& o) { return o.short_name == name; });
  }

  // The index of the first known option that `matches`.
  template <typename Predicate>
  std::optional<std::size_t> Find(Predicate matches) const {
    const auto found = std::find_if(known_.begin(), known_.end(), matches);
    if (found == known_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - known_.begin());
  }

  std::span<const std::string_view> arguments_;
  std::span<const KnownOption> known_;
  std::size_t max_operands_;
  std::size_t next_ = 0;
  CommandLine line_;
  std::optional<UsageError> error_;
};

}  // namespace

std::variant<CommandLine, UsageError> ParseArguments(
    std::span<const std::string_view> arguments,
    std::span<const KnownOption> known, std::size_t max_operands) {
  return ArgumentReader(arguments, known, max_operands).Read();
}

bool Given(const CommandLine& line, std::size_t option) {
  return std::any_of(
      line.options.begin(), line.options.end(),
      [option](const OptionUse& use) { return use.option == option; });
}

std::vector<std::string_view> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

}  // namespace consoleio
