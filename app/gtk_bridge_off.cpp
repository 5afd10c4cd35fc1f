/*
 * Holds an environment variable at "1" for the object's lifetime and gives back the earlier state
 * around a callback and at destruction.
 */
#include "app/gtk_bridge_off.h"

#include <cstdlib>

namespace naipera::app {

namespace {
constexpr const char* kVariable = "NO_AT_BRIDGE";
}  // namespace

GtkBridgeOff::GtkBridgeOff() {
  // An unset variable leaves before_ empty, so put() later removes it.
  if (const char* value = std::getenv(kVariable)) before_ = value;
  put("1");
}

GtkBridgeOff::~GtkBridgeOff() { put(before_); }

void GtkBridgeOff::asFound(const std::function<void()>& start) const {
  put(before_);
  start();
  put("1");
}

void GtkBridgeOff::put(const std::optional<std::string>& value) const {
  if (value) {
    setenv(kVariable, value->c_str(), 1);
  } else {
    unsetenv(kVariable);
  }
}

}  // namespace naipera::app
