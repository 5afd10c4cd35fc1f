/*
 * Breaks a command text into words in one pass from left to right and supplies the case-blind
 * comparison used on them. On an unterminated quote the words read before it stay in the list.
 */
#include "media/mci/command_words.h"

namespace naipera::media::mci {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

ResultCode splitCommandWords(std::string_view command, std::vector<CommandWord>& words) {
  words.clear();
  command = command.substr(0, command.find('\0'));
  std::size_t i = 0;
  while (true) {
    while (i < command.size() && isBlank(command[i])) ++i;
    if (i == command.size()) return ResultCode::Success;
    CommandWord word;
    if (command[i] == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < command.size()) {
        const char c = command[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash before any other character is kept, so "C:\music" comes through unchanged.
        if (c == '\\' && i < command.size() && (command[i] == '"' || command[i] == '\\')) {
          word.text += command[i++];
        } else {
          word.text += c;
        }
      }
      if (!closed) return ResultCode::UnterminatedQuote;
    } else {
      while (i < command.size() && !isBlank(command[i])) word.text += command[i++];
    }
    // A closing quote ends the word even with no blank after it, so "a"b gives two words; an empty
    // pair of quotes gives an empty word.
    words.push_back(std::move(word));
  }
}

bool sameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string lowerWord(std::string_view word) {
  std::string out(word);
  for (char& c : out) c = lower(c);
  return out;
}

}  // namespace naipera::media::mci
