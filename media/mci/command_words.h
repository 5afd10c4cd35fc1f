#pragma once
// Splits a command text into words. Words are separated by blanks or tabs,
// any number of them. A word in double quotes may hold blanks; inside the
// quotes \" stands for a quote and \\ for a backslash (the way file names
// with blanks reach the layer). The text ends at its first zero character.

#include <string>
#include <string_view>
#include <vector>

#include "media/mci/result_code.h"

namespace naipera::media::mci {

struct CommandWord {
  std::string text;
  bool quoted = false;  // a quoted word is never taken for a keyword
};

// Success, or UnterminatedQuote.
ResultCode splitCommandWords(std::string_view command, std::vector<CommandWord>& words);

// ASCII comparison without regard to case.
bool sameWord(std::string_view a, std::string_view b);
std::string lowerWord(std::string_view word);

}  // namespace naipera::media::mci
