/*
 * Reads a command line by GNU rules in one pass from left to right. Reader::Read sorts the words
 * and hands options to ReadLong or ReadShortRun, which look them up in the table and may consume
 * the following word through TakeNextWord. They share next_ and line_; Stop clears well_formed,
 * which ends the loop but keeps what was read before. Values and operands are views, so the
 * caller's words must outlive the result.
 */
#include "fuzz/command_line_model.h"

#include <optional>

namespace fuzz {

namespace {

std::optional<std::size_t> ShortNamed(std::span<const ModelOption> table,
                                      char letter) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    // An option without a short name holds '\0', which a NUL character in a word would otherwise
    // match.
    if (letter != '\0' && table[i].short_name == letter) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> LongNamed(std::span<const ModelOption> table,
                                     std::string_view name) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Without the emptiness check "--=x", whose name is empty, would match an option that has no
    // long name.
    if (!table[i].long_name.empty() && table[i].long_name == name) return i;
  }
  return std::nullopt;
}

bool IsDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Reads the words one by one; `next` is the index of the word to read.
class Reader {
 public:
  Reader(std::span<const std::string_view> words,
         std::span<const ModelOption> table)
      : words_(words), table_(table) {}

  ModelLine Read() {
    bool options_ended = false;
    while (line_.well_formed && next_ < words_.size()) {
      const std::string_view word = words_[next_++];
      // word[1] exists here: the tests before it have ruled out "-" and words without a leading
      // '-', the empty word among them.
      if (options_ended || word == "-" || !word.starts_with('-') ||
          IsDigitOrPoint(word[1])) {
        line_.operands.push_back(word);
      } else if (word == "--") {
        options_ended = true;
      } else if (word.starts_with("--")) {
        ReadLong(word.substr(2));
      } else {
        ReadShortRun(word.substr(1));
      }
    }
    return line_;
  }

 private:
  void ReadLong(std::string_view body) {
    const std::size_t equals = body.find('=');
    const std::optional<std::size_t> option =
        LongNamed(table_, body.substr(0, equals));
    if (!option) return Stop();
    if (equals != std::string_view::npos) {
      if (!table_[*option].takes_value) return Stop();
      // "--name=" gives an empty value, which counts as given and does not reach for the next
      // word.
      line_.uses.push_back({*option, body.substr(equals + 1)});
      return;
    }
    if (!table_[*option].takes_value) {
      line_.uses.push_back({*option, {}});
      return;
    }
    TakeNextWord(*option);
  }

  void ReadShortRun(std::string_view letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const std::optional<std::size_t> option = ShortNamed(table_, letters[i]);
      if (!option) return Stop();
      if (!table_[*option].takes_value) {
        line_.uses.push_back({*option, {}});
        continue;
      }
      if (i + 1 < letters.size()) {
        // An "=" is not special after a letter: "-n=5" gives n the value "=5".
        line_.uses.push_back({*option, letters.substr(i + 1)});
      } else {
        TakeNextWord(*option);
      }
      return;
    }
  }

  void TakeNextWord(std::size_t option) {
    if (next_ == words_.size()) return Stop();
    // The next word is taken whatever it looks like, even "--" or another option's name.
    line_.uses.push_back({option, words_[next_++]});
  }

  void Stop() { line_.well_formed = false; }

  std::span<const std::string_view> words_;
  std::span<const ModelOption> table_;
  std::size_t next_ = 0;
  ModelLine line_;
};

}  // namespace

ModelLine ReadLikeGnu(std::span<const std::string_view> arguments,
                      std::span<const ModelOption> table) {
  return Reader(arguments, table).Read();
}

const ModelUse* LastUse(const ModelLine& line, std::size_t option) {
  const ModelUse* last = nullptr;
  for (const ModelUse& use : line.uses) {
    // The pointer refers into line.uses, so it holds only while `line` lives unchanged.
    if (use.option == option) last = &use;
  }
  return last;
}

}  // namespace fuzz
