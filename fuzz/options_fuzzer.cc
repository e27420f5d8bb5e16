// Fuzz target: the command-line parser, and numbrill's and rendix's reading
// of their options on top of it.
//
// The input is a byte giving the number of operands a program would allow
// (0 to 3; the byte is kept so that the corpus stays valid), then the
// arguments, separated by 0 bytes. A command line that parses must
// parse to the same options and operands again when written back in a
// canonical form (every option by its long name with "=value" where it has
// one, "-c value" where it has only a short one, then "--" and the
// operands); its views must point into the arguments, flags must carry no
// value. Parsed or refused, it must agree with the model's own reading
// (command_line_model.h): the same options, each with the very bytes typed
// as its value, and the same operands. A usage error must
// name one of the parser's problems and what the user typed. numbrill's
// settings, when it takes the command line, must lie within their bounds
// (-k within the level, the range of -b or the times tables of -e);
// rendix's three operands, when it takes them, must be values its search
// accepts.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "consoleio/options.h"
#include "fuzz/command_line_model.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "numbrill/command_line.h"
#include "numbrill/levels.h"
#include "rendix/command_line.h"

namespace fuzz {
namespace {

// Flags and options with values, long and short, one short-only, one
// long-only; the letters overlap numbrill's and rendix's.
// The ids run backwards, so that a position taken for an id shows.
constexpr consoleio::KnownOption kKnown[] = {
    consoleio::HelpOption(9),       consoleio::VersionOption(8),
    {7, 's', "stufe", true},        {6, 'n', "aufgaben", true},
    {5, 'w', "wiederholen", false}, {4, 'z', "zeit", false},
    {3, '\0', "startwert", true},   {2, 't', "", false},
    {1, '\0', "tabelle", false},    {0, '-', "strich", true},
};
static_assert(consoleio::IsOptionTable(kKnown,
                                       static_cast<int>(std::size(kKnown))));

// The option of an id.
const consoleio::KnownOption& OptionOf(int id) {
  for (const consoleio::KnownOption& option : kKnown) {
    if (option.id == id) return option;
  }
  Fail("an option outside the table");
}

// kKnown for the model, in the same order.
constexpr std::array<ModelOption, std::size(kKnown)> ModelTable() {
  std::array<ModelOption, std::size(kKnown)> table{};
  for (std::size_t i = 0; i < std::size(kKnown); ++i) {
    table[i] = {kKnown[i].short_name, kKnown[i].long_name,
                kKnown[i].takes_value};
  }
  return table;
}
constexpr std::array<ModelOption, std::size(kKnown)> kModelTable = ModelTable();

constexpr std::string_view kParserProblems[] = {"unbekannte Option",
                                                "Option verlangt einen Wert",
                                                "Option nimmt keinen Wert an"};

// Whether `view` lies within one of `arguments`.
bool PointsInto(std::string_view view,
                const std::vector<std::string_view>& arguments) {
  if (view.empty()) return true;
  return std::any_of(
      arguments.begin(), arguments.end(), [view](std::string_view argument) {
        return view.data() >= argument.data() &&
               view.data() + view.size() <= argument.data() + argument.size();
      });
}

// The command line written back in the canonical form.
std::vector<std::string> Canonical(const consoleio::CommandLine& line) {
  std::vector<std::string> words;
  for (const consoleio::OptionUse& use : line.options) {
    const consoleio::KnownOption& option = OptionOf(use.id);
    if (!option.long_name.empty()) {
      std::string word = "--" + std::string(option.long_name);
      if (option.takes_value) word += "=" + std::string(use.value);
      words.push_back(word);
    } else {
      words.push_back(std::string{'-', option.short_name});
      if (option.takes_value) words.emplace_back(use.value);
    }
  }
  words.emplace_back("--");
  words.insert(words.end(), line.operands.begin(), line.operands.end());
  return words;
}

void CheckLine(const consoleio::CommandLine& line,
               const std::vector<std::string_view>& arguments) {
  for (const consoleio::OptionUse& use : line.options) {
    Require(OptionOf(use.id).takes_value || use.value.empty(),
            "a flag with a value");
    Require(PointsInto(use.value, arguments), "a value outside the arguments");
  }
  for (std::string_view operand : line.operands) {
    Require(PointsInto(operand, arguments), "an operand outside the arguments");
  }
  const std::vector<std::string> words = Canonical(line);
  const std::vector<std::string_view> views(words.begin(), words.end());
  const auto again = consoleio::ParseArguments(views, kKnown);
  const auto* line_again = std::get_if<consoleio::CommandLine>(&again);
  if (line_again == nullptr) Fail("the canonical form does not parse");
  Require(line_again->operands == line.operands,
          "the canonical form changes the operands");
  Require(line_again->options.size() == line.options.size(),
          "the canonical form changes the options");
  for (std::size_t i = 0; i < line.options.size(); ++i) {
    Require(line_again->options[i].id == line.options[i].id &&
                line_again->options[i].value == line.options[i].value,
            "the canonical form changes an option");
  }
}

// The parser and the model agree on whether the line parses and, when it
// does, on every option, value and operand, down to where each value lies.
void CheckAgainstModel(
    const consoleio::OrProblem<consoleio::CommandLine>& parsed,
    const std::vector<std::string_view>& arguments) {
  const ModelLine model = ReadLikeGnu(arguments, kModelTable);
  const auto* line = std::get_if<consoleio::CommandLine>(&parsed);
  if (line == nullptr) {
    Require(!model.well_formed, "a usage error where the model reads the line");
    return;
  }
  Require(model.well_formed, "a line parsed that the model refuses");
  Require(line->options.size() == model.uses.size(),
          "not the options the model reads");
  for (std::size_t i = 0; i < model.uses.size(); ++i) {
    const consoleio::OptionUse& use = line->options[i];
    const ModelUse& expected = model.uses[i];
    Require(use.id == kKnown[expected.option].id,
            "not the option the model reads");
    Require(use.value.size() == expected.value.size() &&
                (expected.value.empty() ||
                 use.value.data() == expected.value.data()),
            "a value that is not what was typed");
  }
  Require(line->operands.size() == model.operands.size(),
          "not the operands the model reads");
  for (std::size_t i = 0; i < model.operands.size(); ++i) {
    Require(line->operands[i].data() == model.operands[i].data() &&
                line->operands[i].size() == model.operands[i].size(),
            "not the operands the model reads");
  }
}

void CheckError(const consoleio::Problem& error) {
  Require(std::find(std::begin(kParserProblems), std::end(kParserProblems),
                    error.text) != std::end(kParserProblems),
          "an unknown problem");
  Require(error.subject.has_value(), "a problem without what was typed");
}

void CheckSettings(const std::vector<std::string_view>& arguments) {
  const auto read = numbrill::ParseCommandLine(arguments);
  const auto* settings = std::get_if<numbrill::TrainingSettings>(&read);
  if (settings == nullptr) return;
  Require(!settings->level || numbrill::IsLevel(*settings->level),
          "a level out of range");
  Require(settings->task_count >= 1 &&
              settings->task_count <= numbrill::kMaxTaskCount,
          "a task count out of range");
  const numbrill::OperatorChoice& choice = settings->operations;
  Require(choice.count >= 1 && choice.count <= static_cast<std::int32_t>(
                                                   numbrill::kOperatorCount),
          "no operation chosen");
  for (std::int32_t i = 1; i < choice.count; ++i) {
    Require(numbrill::IndexOf(choice.operators[i - 1]) <
                numbrill::IndexOf(choice.operators[i]),
            "operations out of order or twice");
  }
  if (settings->right_operand) {
    const std::int32_t number = *settings->right_operand;
    if (settings->range) {
      Require(numbrill::Contains(*settings->range, number),
              "a number outside its range");
    } else if (settings->times_tables) {
      Require(number >= 1 && number <= 10, "a number outside the tables");
    } else {
      Require(number >= -100 && number <= 100, "a number outside every level");
    }
    if (settings->level) {
      Require(numbrill::Contains(
                  numbrill::LevelNumbered(*settings->level).range, number),
              "a number outside its level");
    }
    const bool division = std::find(choice.operators.begin(),
                                    choice.operators.begin() + choice.count,
                                    numbrill::Operator::kDiv) !=
                          choice.operators.begin() + choice.count;
    Require(number != 0 || !division, "a divisor of 0");
  }
}

void CheckRendixSettings(const std::vector<std::string_view>& arguments) {
  const auto read = rendix::ParseCommandLine(arguments);
  const auto* settings = std::get_if<rendix::CalculatorSettings>(&read);
  if (settings == nullptr) {
    const auto* error = std::get_if<consoleio::Problem>(&read);
    Require(error == nullptr || !error->text.empty(), "an empty problem");
    return;
  }
  const auto* run = std::get_if<rendix::OneShotRun>(settings);
  if (run == nullptr) return;
  const rendix::InvestmentInputs& in = run->inputs;
  Require(in.investment > 0 && in.years >= 1 &&
              in.expected_value > in.investment &&
              in.expected_value <= std::numeric_limits<double>::max(),
          "operands that the dialogue would ask for again");
  Require(std::find(arguments.begin(), arguments.end(),
                    run->final_value_text) != arguments.end(),
          "a final value that was not typed");
}

}  // namespace
}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  fuzz::FuzzInput input(data, size);
  input.Byte();
  const std::vector<std::string_view> arguments =
      fuzz::SplitArguments(input.Rest());
  const auto parsed = consoleio::ParseArguments(arguments, fuzz::kKnown);
  fuzz::CheckAgainstModel(parsed, arguments);
  if (const auto* line = std::get_if<consoleio::CommandLine>(&parsed)) {
    fuzz::CheckLine(*line, arguments);
  } else {
    fuzz::CheckError(std::get<consoleio::Problem>(parsed));
  }
  fuzz::CheckSettings(arguments);
  fuzz::CheckRendixSettings(arguments);
  return 0;
}
