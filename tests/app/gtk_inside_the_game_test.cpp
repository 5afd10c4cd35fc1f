#include "app/gtk_inside_the_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace naipera::app {
namespace {

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void setVariable(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

// GTK's bridge and GDK's OpenGL are off for as long as the game runs; a
// program the game starts gets the variables as the game found them, and so
// does whatever runs after.
TEST(GtkInsideTheGame, OffInTheGameAsFoundInWhatItStarts) {
  struct Case {
    const char* name;
    const char* game;
  };
  for (const Case c : {Case{"NO_AT_BRIDGE", "1"}, Case{"GDK_GL", "disable"}}) {
    for (const std::optional<std::string>& before :
         {std::optional<std::string>(), std::optional<std::string>("0"), std::optional<std::string>(c.game)}) {
      SCOPED_TRACE(std::string(c.name) + "=" + before.value_or("unset"));
      setVariable(c.name, before);
      {
        const GtkInsideTheGame gtk;
        EXPECT_EQ(variable(c.name), c.game);
        std::optional<std::string> seenByTheStart = "not started";
        gtk.asFound([&seenByTheStart, &c] { seenByTheStart = variable(c.name); });
        EXPECT_EQ(seenByTheStart, before);
        EXPECT_EQ(variable(c.name), c.game);
      }
      EXPECT_EQ(variable(c.name), before);
      unsetenv(c.name);
    }
  }
}

}  // namespace
}  // namespace naipera::app
