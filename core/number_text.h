#pragma once
// Numbers kept as text: reading a field's text as a number and writing a
// number back as the shortest decimal text ("95", "-2").

#include <cstdint>
#include <string>
#include <string_view>

namespace naipera::core {

// Reads the number at the start of `text`: leading blanks are skipped, an
// optional sign and the digits after it are read, reading stops at the first
// other character, and a text without a number reads as 0. Values beyond the
// 64-bit range saturate instead of overflowing.
std::int64_t numberFromText(std::string_view text);

std::string textFromNumber(std::int64_t value);

// Addition that saturates at the 64-bit range instead of overflowing.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b);

}  // namespace naipera::core
