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

}  // namespace naipera::ui
