/*
 * Converts between field texts and 64-bit numbers, and adds such numbers, clamping to the nearest
 * limit where a result would not fit.
 */
#include "core/number_text.h"

#include <limits>

namespace naipera::core {

namespace {
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
}  // namespace

std::int64_t numberFromText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  std::int64_t value = 0;  // accumulated as a negative number so that kMin fits
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // Checks before multiplying, so the next line cannot overflow. After 922337203685477580, a
    // digit 8 still fits and gives kMin, while a 9 saturates.
    if (value < (kMin + digit) / 10) {
      return negative ? kMin : kMax;
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  // kMin has no positive counterpart, so negating it would overflow.
  return value == kMin ? kMax : -value;
}

std::string textFromNumber(std::int64_t value) { return std::to_string(value); }

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  // Only two numbers of the same sign can overflow, so the sign of b tells which limit was passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMax : kMin;
  return sum;
}

}  // namespace naipera::core
