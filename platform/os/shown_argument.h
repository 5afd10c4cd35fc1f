#pragma once
// An argument as an error message quotes it: whatever a user or a script
// passed, the message stays one readable line of sensible length.

#include <cstddef>
#include <string>
#include <string_view>

namespace naipera::platform::os {

inline constexpr std::size_t kShownArgumentCharacters = 64;

// The text with every byte that is not printable escaped as \xHH (control
// characters, and bytes that are no part of valid UTF-8) and a backslash
// doubled; cut after kShownArgumentCharacters characters, never inside one,
// with "…" to show it was cut.
std::string shownArgument(std::string_view text);

}  // namespace naipera::platform::os
