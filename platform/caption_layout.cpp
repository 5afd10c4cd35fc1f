/*
 * Turns long runs of blanks between words into line breaks, in one pass from the caption's first
 * to its last non-blank character.
 */
#include "platform/caption_layout.h"

namespace naipera::platform {

std::string wrappedCaption(const std::string& caption) {
  const std::size_t first = caption.find_first_not_of(' ');
  if (first == std::string::npos) return caption;
  const std::size_t last = caption.find_last_not_of(' ');
  std::string shown = caption.substr(0, first);
  for (std::size_t i = first; i <= last;) {
    if (caption[i] != ' ') {
      shown += caption[i++];
      continue;
    }
    std::size_t run = i;
    while (run <= last && caption[run] == ' ') ++run;
    // With the limit at 5, five blanks between two words become one line break, while four are
    // copied unchanged.
    if (run - i >= static_cast<std::size_t>(kLineBreakingBlanks)) {
      shown += '\n';
    } else {
      shown.append(run - i, ' ');
    }
    i = run;
  }
  shown += caption.substr(last + 1);
  return shown;
}

}  // namespace naipera::platform
