#include "app/gtk_bridge_off.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace naipera::app {
namespace {

std::optional<std::string> bridgeVariable() {
  const char* value = std::getenv("NO_AT_BRIDGE");
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void setBridgeVariable(const std::optional<std::string>& value) {
  if (value) {
    setenv("NO_AT_BRIDGE", value->c_str(), 1);
  } else {
    unsetenv("NO_AT_BRIDGE");
  }
}

// GTK's bridge is off for as long as the game runs; a program the game starts
// gets the variable as the game found it, and so does whatever runs after.
TEST(GtkBridgeOff, OffInTheGameAsFoundInWhatItStarts) {
  for (const std::optional<std::string>& before :
       {std::optional<std::string>(), std::optional<std::string>("0"), std::optional<std::string>("1")}) {
    SCOPED_TRACE(before.value_or("unset"));
    setBridgeVariable(before);
    {
      const GtkBridgeOff off;
      EXPECT_EQ(bridgeVariable(), "1");
      std::optional<std::string> seenByTheStart = "not started";
      off.asFound([&seenByTheStart] { seenByTheStart = bridgeVariable(); });
      EXPECT_EQ(seenByTheStart, before);
      EXPECT_EQ(bridgeVariable(), "1");
    }
    EXPECT_EQ(bridgeVariable(), before);
  }
  unsetenv("NO_AT_BRIDGE");
}

}  // namespace
}  // namespace naipera::app
