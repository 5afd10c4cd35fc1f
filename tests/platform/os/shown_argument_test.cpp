#include "platform/os/shown_argument.h"

#include <gtest/gtest.h>

#include <string>

namespace naipera::platform::os {
namespace {

TEST(ShownArgument, EscapesWhatIsNotPrintableAndCutsLongText) {
  const std::string sixtyFour(kShownArgumentCharacters, 'a');
  const struct {
    std::string argument;
    std::string shown;
  } kCases[] = {
      {"1p", "1p"},
      {"", ""},
      {"reyes, sí: ñ €", "reyes, sí: ñ €"},
      {"a\tb\nc\rd\x1b[2J\x7f", "a\\x09b\\x0ac\\x0dd\\x1b[2J\\x7f"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"back\\slash", "back\\\\slash"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"\xc3", "\\xc3"},                  // a sequence cut short
      {"\xc0\xaf", "\\xc0\\xaf"},         // an overlong '/'
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
      {"\xc2\x85", "\\xc2\\x85"},         // a C1 control, NEL
      {sixtyFour, sixtyFour},
      {sixtyFour + "b", sixtyFour + "…"},
      {std::string(128 * 1024, 'a'), sixtyFour + "…"},
      // Cut after whole characters, never inside one; an escape is one.
      {std::string(kShownArgumentCharacters - 1, 'x') + "ñññ", std::string(kShownArgumentCharacters - 1, 'x') + "ñ…"},
      {std::string(kShownArgumentCharacters - 1, 'x') + "\x01\x02", std::string(kShownArgumentCharacters - 1, 'x') + "\\x01…"},
  };
  for (const auto& c : kCases) EXPECT_EQ(shownArgument(c.argument), c.shown) << c.argument.size() << " bytes";
}

}  // namespace
}  // namespace naipera::platform::os
