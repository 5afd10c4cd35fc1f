#pragma once
// A share counted exactly: a whole numerator over a whole denominator. Sums of
// whole counts come out the same whatever order they are added in, so a
// figure counted on many threads is the same on every run; it becomes a
// floating-point number only when it is shown, by one division of its
// reduced terms.

#include <cstdint>
#include <string>

namespace naipera::core {

struct ExactFraction {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;  // positive

  // The same share in lowest terms.
  ExactFraction reduced() const;
  // Numerator over denominator, divided once after reducing: equal shares
  // give the same number to the last bit.
  double toDouble() const;
  // "numerator/denominator" in lowest terms, as the documentation and tests
  // write a figure.
  std::string text() const;

  // Equal as shares (1/2 == 2/4).
  friend bool operator==(const ExactFraction& a, const ExactFraction& b);
};

}  // namespace naipera::core
