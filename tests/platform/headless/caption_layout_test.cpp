/*
 * Checks how wrappedCaption splits blank-padded captions into lines: a long run of blanks between
 * two words is replaced by a single newline, while the words and the other blanks come through
 * unchanged.
 */
#include "platform/caption_layout.h"

#include <gtest/gtest.h>

namespace naipera::platform {
namespace {

TEST(CaptionLayout, LongRunsOfBlanksBetweenWordsEndTheLine) {
  struct Case {
    std::string caption, shown;
  };
  // The limit lies between four and five blanks: the four between a and b stay, while the five
  // before "1 en 250." become a newline.
  const Case cases[] = {
      {"    Naipera        Corvisto     games design", "    Naipera\nCorvisto\ngames design"},
      {" Escalera           Sucia", " Escalera\nSucia"},
      {"Escalera:" + std::string(83, ' ') + "Vence." + std::string(7, ' ') + "1 en 650,000.",
       "Escalera:\nVence.\n1 en 650,000."},
      {"Sucia:" + std::string(81, ' ') + "Gana." + std::string(5, ' ') + "1 en 250.", "Sucia:\nGana.\n1 en 250."},
      // Short runs, leading and trailing blanks stay.
      {"  Versión Freeware 3.0.0", "  Versión Freeware 3.0.0"},
      {"Tienes  Color", "Tienes  Color"},
      {"a    b", "a    b"},
      {std::string(142, ' ') + "El jugador", std::string(142, ' ') + "El jugador"},
      {"word   ", "word   "},
      {"", ""},
      {"     ", "     "},
  };
  for (const auto& c : cases) EXPECT_EQ(wrappedCaption(c.caption), c.shown) << '"' << c.caption << '"';
}

}  // namespace
}  // namespace naipera::platform
