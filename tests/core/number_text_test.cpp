/*
 * Checks the conversion between text and 64-bit numbers, and the addition that stops at the range
 * limits instead of overflowing.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace naipera::core {
namespace {

TEST(NumberText, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  // Leading spaces and a sign are accepted, and reading stops at the first character that is not a
  // digit. Text without digits gives 0; a number out of range becomes the nearest limit.
  const Case cases[] = {
      {"100", 100}, {"-2", -2}, {"  95", 95}, {"7abc", 7}, {"", 0}, {"abc", 0},
      {"-", 0},     {"+5", 5},  {"05", 5},    {"12 34", 12},
      {"99999999999999999999999", std::numeric_limits<std::int64_t>::max()},
      {"-99999999999999999999999", std::numeric_limits<std::int64_t>::min()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(numberFromText(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, WritesShortestDecimal) {
  EXPECT_EQ(textFromNumber(95), "95");
  EXPECT_EQ(textFromNumber(-2), "-2");
  EXPECT_EQ(textFromNumber(0), "0");
}

TEST(NumberText, SaturatingAddStopsAtTheRange) {
  constexpr auto max = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(saturatingAdd(max, 1), max);
  // Here -max - 1 is the smallest 64-bit value, so adding -1 must leave it there.
  EXPECT_EQ(saturatingAdd(-max - 1, -1), -max - 1);
  EXPECT_EQ(saturatingAdd(99, 5000), 5099);
}

}  // namespace
}  // namespace naipera::core
