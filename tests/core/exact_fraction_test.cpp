#include "core/exact_fraction.h"

#include <gtest/gtest.h>

namespace naipera::core {
namespace {

// Equal shares written with different terms are equal, print alike and give
// the same number to the last bit, which a division of the unreduced terms
// need not.
TEST(ExactFraction, EqualSharesAreOneFigure) {
  const struct {
    ExactFraction a, b;
    const char* text;
  } kCases[] = {
      {{1, 2}, {2, 4}, "1/2"},
      {{0, 7}, {0, 3}, "0/1"},
      {{37974431200, 386302917}, {4 * 37974431200LL, 4 * 386302917LL}, "37974431200/386302917"},
      {{3 * 37974431200LL, 3 * 386302917LL}, {120 * 37974431200LL, 120 * 386302917LL}, "37974431200/386302917"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.a, c.b) << c.text;
    EXPECT_EQ(c.a.text(), c.text);
    EXPECT_EQ(c.b.text(), c.text);
    EXPECT_EQ(c.a.toDouble(), c.b.toDouble()) << c.text;
  }
  EXPECT_FALSE((ExactFraction{1, 3} == ExactFraction{3, 10}));
}

}  // namespace
}  // namespace naipera::core
