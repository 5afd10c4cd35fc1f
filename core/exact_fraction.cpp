/*
 * Brings fractions to lowest terms on demand, leaving the stored terms alone. Conversion, text and
 * comparison start from reduced(), so 2/4 and 1/2 agree in each.
 */
#include "core/exact_fraction.h"

#include <numeric>

namespace naipera::core {

ExactFraction ExactFraction::reduced() const {
  const std::int64_t divisor = std::gcd(numerator, denominator);
  // The gcd is 0 when both terms are 0; returning early avoids dividing by it.
  if (divisor <= 1) return *this;
  return {numerator / divisor, denominator / divisor};
}

double ExactFraction::toDouble() const {
  const ExactFraction lowest = reduced();
  return static_cast<double>(lowest.numerator) / static_cast<double>(lowest.denominator);
}

std::string ExactFraction::text() const {
  const ExactFraction lowest = reduced();
  return std::to_string(lowest.numerator) + "/" + std::to_string(lowest.denominator);
}

bool operator==(const ExactFraction& a, const ExactFraction& b) {
  const ExactFraction x = a.reduced();
  const ExactFraction y = b.reduced();
  return x.numerator == y.numerator && x.denominator == y.denominator;
}

}  // namespace naipera::core
