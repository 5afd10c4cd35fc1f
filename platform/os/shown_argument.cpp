/*
 * Makes any text fit to show on one line: printable UTF-8 is copied, other bytes become \x
 * escapes, and long text is cut with an ellipsis.
 */
#include "platform/os/shown_argument.h"

#include <array>
#include <cstdint>

namespace naipera::platform::os {

namespace {

// The length of the valid UTF-8 sequence of a printable character at the
// start of `text`, or 0. C1 controls (U+0080..U+009F), overlong forms and
// surrogates are not printable.
std::size_t printableSequence(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
  std::size_t length = 0;
  std::uint32_t code = 0;
  // 0xc0 and 0xc1 could only start overlong forms, and leads above 0xf4 only codes past U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1fu;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0fu;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i) & 0x3fu);
  }
  // Smallest code for each length, indexed by length: e0 80 80 decodes to 0, below 0x800, and is
  // refused as overlong.
  constexpr std::array<std::uint32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  if (code >= 0x80 && code <= 0x9f) return 0;
  return length;
}

}  // namespace

std::string shownArgument(std::string_view text) {
  std::string shown;
  std::size_t characters = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // Tested only while text remains, so a text of exactly the limit gets no ellipsis.
    if (characters == kShownArgumentCharacters) {
      shown += "…";
      break;
    }
    const std::size_t length = printableSequence(text.substr(at));
    if (length == 0) {
      constexpr std::string_view kHex = "0123456789abcdef";
      // Only one byte is consumed, so decoding resumes at the very next one; a line feed shows as
      // \x0a.
      const auto byte = static_cast<std::uint8_t>(text[at]);
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0fu];
      at += 1;
    } else if (text[at] == '\\') {
      // Doubled so that a typed \x0a cannot be mistaken for an escaped byte.
      shown += "\\\\";
      at += 1;
    } else {
      shown.append(text.substr(at, length));
      at += length;
    }
    ++characters;
  }
  return shown;
}

}  // namespace naipera::platform::os
