#pragma once
// Numbers and lists as the program writes them in Spanish: a decimal comma,
// "y" before the last of a list.

#include <string>
#include <vector>

namespace naipera::ui {

// spanishDecimal(98.3022, 2) is "98,30".
std::string spanishDecimal(double value, int decimals);
// A share 0..1 as a percentage, "12,34 %"; shares below one in a thousand
// with four decimals, so that the rare hands do not read as nothing.
std::string percentText(double share);
// "3", "2 y 5", "1, 3 y 4".
std::string spanishList(const std::vector<std::string>& items);
// Hand positions, one bit each (bit 0 is position 1), as the table names
// them: "la carta 5", "las cartas 1, 3 y 4"; empty for none.
std::string cardPositionsText(unsigned positions);

}  // namespace naipera::ui
