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
                 std::span<const OptionSpec> specs, std::size_t max_operands)
      : arguments_(arguments), specs_(specs), max_operands_(max_operands) {}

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
    const std::optional<std::size_t> spec = FindLong(name);
    if (!spec) {
      error_ = Problem(kUnknownOption, argument);
    } else if (!specs_[*spec].takes_value) {
      if (equals != std::string_view::npos) {
        error_ = Problem(kNoValueTaken, argument);
      } else {
        line_.options.push_back({*spec, {}});
      }
    } else if (equals != std::string_view::npos) {
      line_.options.push_back({*spec, body.substr(equals + 1)});
    } else {
      TakeNextAsValue(*spec, argument);
    }
  }

  // "-w", "-wz", "-s3", "-ws3" or "-s 3": flags up to the first option that
  // takes a value, which takes the rest of the group or the next argument.
  void ReadShortGroup(std::string_view argument) {
    for (std::size_t i = 1; i < argument.size(); ++i) {
      const std::optional<std::size_t> spec = FindShort(argument[i]);
      if (!spec) {
        error_ = Problem(kUnknownOption, std::string{'-', argument[i]});
        return;
      }
      if (!specs_[*spec].takes_value) {
        line_.options.push_back({*spec, {}});
        continue;
      }
      if (i + 1 < argument.size()) {
        line_.options.push_back({*spec, argument.substr(i + 1)});
      } else {
        TakeNextAsValue(*spec, std::string{'-', argument[i]});
      }
      return;
    }
  }

  // The value is the next argument, whatever it looks like ("-s -1").
  void TakeNextAsValue(std::size_t spec, std::string_view written) {
    if (next_ == arguments_.size()) {
      error_ = Problem(kMissingValue, written);
      return;
    }
    line_.options.push_back({spec, arguments_[next_++]});
  }

  std::optional<std::size_t> FindLong(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < specs_.size(); ++i) {
      if (specs_[i].long_name == name) return i;
    }
    return std::nullopt;
  }

  std::optional<std::size_t> FindShort(char name) const {
    if (name == '\0') return std::nullopt;
    for (std::size_t i = 0; i < specs_.size(); ++i) {
      if (specs_[i].short_name == name) return i;
    }
    return std::nullopt;
  }

  std::span<const std::string_view> arguments_;
  std::span<const OptionSpec> specs_;
  std::size_t max_operands_;
  std::size_t next_ = 0;
  CommandLine line_;
  std::optional<UsageError> error_;
};

}  // namespace

std::variant<CommandLine, UsageError> ParseArguments(
    std::span<const std::string_view> arguments,
    std::span<const OptionSpec> specs, std::size_t max_operands) {
  return ArgumentReader(arguments, specs, max_operands).Read();
}

bool Given(const CommandLine& line, std::size_t spec) {
  return std::any_of(line.options.begin(), line.options.end(),
                     [spec](const OptionUse& use) { return use.spec == spec; });
}

std::vector<std::string_view> ArgumentsOf(int argc, char** argv) {
  std::vector<std::string_view> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return arguments;
}

}  // namespace consoleio
