#pragma once
// On GNOME and the other GTK desktops Qt loads its GTK platform theme, which
// starts GTK inside the game; GTK then joins the accessibility bus with a
// bridge of its own (at start or later, when it loads its modules), and a
// screen reader finds the game twice, once with no window in it. GTK's bridge
// stays off while NO_AT_BRIDGE is 1 (Qt's bridge does not read it): this
// object keeps it so for as long as it lives, and puts it back as it was
// around the start of another program (a browser for a link), which keeps
// its own bridge.

#include <functional>
#include <optional>
#include <string>

namespace naipera::app {

class GtkBridgeOff {
 public:
  GtkBridgeOff();
  ~GtkBridgeOff();
  GtkBridgeOff(const GtkBridgeOff&) = delete;
  GtkBridgeOff& operator=(const GtkBridgeOff&) = delete;

  // Runs `start` with NO_AT_BRIDGE as the game found it.
  void asFound(const std::function<void()>& start) const;

 private:
  void put(const std::optional<std::string>& value) const;

  std::optional<std::string> before_;
};

}  // namespace naipera::app
