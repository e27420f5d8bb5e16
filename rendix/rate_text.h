// The rate as a text of its own, outside the dialogue's result line: the
// result's one decimal without the padding of its field ("25.9", "0.0",
// "1900.0"), with the decimal mark of the text it joins.
#ifndef RENDIX_RATE_TEXT_H_
#define RENDIX_RATE_TEXT_H_

#include <string>

namespace rendix {

// `percent` (a whole number of tenths, as SearchRate gives it) with one
// decimal; `decimal_mark` is '.' or ','.
std::string RateText(double percent, char decimal_mark = '.');

}  // namespace rendix

#endif  // RENDIX_RATE_TEXT_H_
