/*
 * Formats numbers with the C library and then swaps the point for a comma, and joins lists, which
 * the card text builds on.
 */
#include "ui/spanish_text.h"

#include <cmath>
#include <cstdio>

namespace naipera::ui {

std::string spanishDecimal(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

std::string percentText(double share) {
  const double percent = 100.0 * share;
  // A share of 0.000015 is 0.0015 percent and reads 0,0015 %; an exact zero keeps two decimals.
  return spanishDecimal(percent, percent != 0 && std::fabs(percent) < 0.1 ? 4 : 2) + " %";
}

std::string spanishList(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " y " : ", ";
    text += items[i];
  }
  return text;
}

std::string cardPositionsText(unsigned positions) {
  std::vector<std::string> numbers;
  // Bits 0, 2 and 3, a value of 13, become 1, 3 and 4; higher bits than 4 are ignored.
  for (int p = 0; p < 5; ++p) {
    if (positions & (1u << p)) numbers.push_back(std::to_string(p + 1));
  }
  if (numbers.empty()) return {};
  return (numbers.size() == 1 ? "la carta " : "las cartas ") + spanishList(numbers);
}

}  // namespace naipera::ui
