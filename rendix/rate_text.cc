#include "rendix/rate_text.h"

#include <algorithm>

#include "consoleio/fixed_format.h"

namespace rendix {

std::string RateText(double percent, char decimal_mark) {
  // The result line's format, in a field too narrow to pad.
  std::string text = consoleio::FormatFixed(percent, 0, 1);
  std::replace(text.begin(), text.end(), '.', decimal_mark);
  return text;
}

}  // namespace rendix
