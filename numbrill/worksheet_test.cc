#include "numbrill/worksheet.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace numbrill {
namespace {

// The CR LF lines of `text`.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos;
       begin = end + 2) {
    lines.push_back(text.substr(begin, end - begin));
  }
  EXPECT_EQ(begin, text.size()) << "a last line without CR LF";
  return lines;
}

TEST(Worksheet, HeadTasksFormFeedAndKey) {
  const std::vector<Task> tasks = {{Operator::kPlus, 2, 3},
                                   {Operator::kTimes, 10, 10},
                                   {Operator::kDiv, 7, 2},
                                   {Operator::kMinus, 4, -3},
                                   {Operator::kDiv, -100, 1}};
  EXPECT_EQ(
      WorksheetText(tasks, "numbrill -s 3 -n 5 --startwert=7"),
      "Name: ______________________________    Datum: ________________\r\n"
      "Aufgaben von: numbrill -s 3 -n 5 --startwert=7\r\n"
      "\r\n"
      "1) 2 + 3      = ______    2) 10 * 10    = ______    "
      "3) 7 div 2    = ______\r\n"
      "\r\n"
      "4) 4 - -3     = ______    5) -100 div 1 = ______\r\n"
      "\fLoesungen\r\n"
      "Aufgaben von: numbrill -s 3 -n 5 --startwert=7\r\n"
      "\r\n"
      "1) 2 + 3      = 5         2) 10 * 10    = 100       "
      "3) 7 div 2    = 3\r\n"
      "4) 4 - -3     = 7         5) -100 div 1 = -100\r\n");
}

// However wide the tasks, every line of tasks fits, and each column's "="
// stand one below the other, on the sheet and in the key.
TEST(Worksheet, ColumnsFitTheWidth) {
  const struct {
    std::vector<Task> tasks;
    std::size_t columns;
  } cases[] = {
      {std::vector<Task>(100, {Operator::kPlus, 1, 2}), 3},
      {std::vector<Task>(12, {Operator::kDiv, -100, -100}), 2},
      {std::vector<Task>(1000, {Operator::kDiv, -10, -10}), 2},
      {std::vector<Task>(9, {Operator::kPlus, 1, 2}), 4},
      {{{Operator::kDiv, -1000000, -1000000},
        {Operator::kTimes, -1000, 1000},
        {Operator::kMinus, 1000000, -1000000}},
       2},
  };
  for (const auto& c : cases) {
    const std::string text = WorksheetText(c.tasks, "numbrill");
    const std::size_t form_feed = text.find('\f');
    ASSERT_NE(form_feed, std::string::npos);
    for (const std::string& part :
         {text.substr(0, form_feed), text.substr(form_feed + 1)}) {
      const std::vector<std::string> lines = Lines(part);
      std::vector<std::size_t> equals;
      for (std::size_t at = lines[3].find(" = "); at != std::string::npos;
           at = lines[3].find(" = ", at + 1)) {
        equals.push_back(at);
      }
      EXPECT_EQ(equals.size(), c.columns) << lines[3];
      for (std::size_t i = 3; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), kSheetWidth) << lines[i];
        EXPECT_FALSE(lines[i].ends_with(' ')) << lines[i];
        if (lines[i].empty()) continue;
        for (std::size_t at : equals) {
          if (at < lines[i].size()) {
            EXPECT_EQ(lines[i].substr(at, 3), " = ") << lines[i];
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace numbrill
