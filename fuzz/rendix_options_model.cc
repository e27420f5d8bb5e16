/*
 * Works out which run a command line asks for and compares two such outcomes. After ReadLikeGnu
 * the checks go in a fixed order: malformed line, help, version, table, then dialogue or one-shot
 * run, depending on whether there are operands.
 */
#include "fuzz/rendix_options_model.h"

#include <optional>
#include <string>

#include "consoleio/number_syntax.h"
#include "fuzz/command_line_model.h"

namespace fuzz {

namespace {

using Kind = RendixOutcome::Kind;

// In the same order as the rows of kOptions; keep the two in step.
enum Option : std::size_t { kHelp, kVersion, kTable, kPatient };

constexpr ModelOption kOptions[] = {
    {'h', "help", false},
    {'V', "version", false},
    {'t', "tabelle", false},
    {'g', "geduldig", false},
};

// A real above `floor`; empty when it is no number, beyond the double
// range, or not above `floor`. One decimal comma in a word without a point
// reads as the point.
std::optional<double> RealAbove(std::string_view text, double floor) {
  std::string spelled(text);
  const std::size_t mark = spelled.find(',');
  // "1,5" becomes "1.5", while "1.000,5" and "1,000,5" go to ParseReal unchanged.
  if (mark != std::string::npos &&
      spelled.find(',', mark + 1) == std::string::npos &&
      spelled.find('.') == std::string::npos) {
    spelled[mark] = '.';
  }
  const consoleio::RealParse parse = consoleio::ParseReal(spelled);
  // The negated comparison also rejects a NaN, which `<=` would let through.
  if (parse.status != consoleio::RealStatus::kValue || !(parse.value > floor)) {
    return std::nullopt;
  }
  return parse.value;
}

RendixOutcome OneShot(const std::vector<std::string_view>& operands) {
  const RendixOutcome bad{Kind::kUsageError, {}, {}};
  if (operands.size() != 3) return bad;
  // Holds a view of the typed word, so the outcome must not outlive the arguments.
  RendixOutcome outcome{Kind::kOneShot, {}, operands[2]};
  rendix::InvestmentInputs& in = outcome.inputs;
  const std::optional<double> sum = RealAbove(operands[0], 0);
  if (!sum) return bad;
  in.investment = *sum;
  const std::optional<std::int32_t> years =
      consoleio::ParseInteger(operands[1]);
  if (!years || *years < 1) return bad;
  in.years = *years;
  // The sum is the floor, so it has to be read first: "100 5 100" is a usage error.
  const std::optional<double> final_value =
      RealAbove(operands[2], in.investment);
  if (!final_value) return bad;
  in.expected_value = *final_value;
  return outcome;
}

}  // namespace

// Fields that do not belong to the kind are ignored. One-shot runs must also agree in the typed
// text, so "200" and "200.0" differ.
bool RendixOutcome::operator==(const RendixOutcome& other) const {
  if (kind != other.kind) return false;
  if (kind == Kind::kDialogue) return patient == other.patient;
  if (kind != Kind::kOneShot) return true;
  return inputs.investment == other.inputs.investment &&
         inputs.years == other.inputs.years &&
         inputs.expected_value == other.inputs.expected_value &&
         final_value == other.final_value;
}

RendixOutcome ExpectedRendixOutcome(
    std::span<const std::string_view> arguments) {
  const ModelLine line = ReadLikeGnu(arguments, kOptions);
  if (!line.well_formed) return {Kind::kUsageError, {}, {}};
  // Help wins over version, and both win over a table or operands that would otherwise be a usage
  // error.
  if (LastUse(line, kHelp)) return {Kind::kHelp, {}, {}};
  if (LastUse(line, kVersion)) return {Kind::kVersion, {}, {}};
  if (LastUse(line, kTable)) {
    return {line.operands.empty() ? Kind::kTable : Kind::kUsageError, {}, {}};
  }
  // -g asks the dialogue to be patient; the other runs ask nothing.
  if (line.operands.empty()) {
    return {Kind::kDialogue, {}, {}, LastUse(line, kPatient) != nullptr};
  }
  return OneShot(line.operands);
}

}  // namespace fuzz
