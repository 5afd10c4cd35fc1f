#pragma once
// Qt opens its window system when the QApplication is made. When no platform
// plugin can start (no display, a display that does not answer, a plugin that
// is not installed) Qt says so in several lines and aborts. The program lets
// Qt try, with nothing opened beforehand, and when it fails prints one line
// that says why and ends with 1 instead.

#include <QtGlobal>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace naipera::app {

// The variables that say where Qt connects.
struct DisplayEnvironment {
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY

  // From a lookup of variables by name that answers "" for an unset one.
  static DisplayEnvironment from(const std::function<std::string(const char* name)>& variable);
  static DisplayEnvironment fromProcess();
};

// The platform whose plugin Qt reports it could not find, when a message of
// Qt's says so; Qt goes on with the next platform of its list.
std::optional<std::string> missingPlatformPlugin(std::string_view category, std::string_view message);

// The line to print, without the program's name, when Qt could open none of
// its platforms, given the platforms whose plugins it could not find.
std::string displayProblem(const DisplayEnvironment& env, const std::vector<std::string>& missingPlugins);

// Held while the QApplication is made. Everything written to standard error
// meanwhile (Qt's messages, and those of the libraries under its plugins,
// which write there directly) is kept back: when Qt gives up (its fatal
// message), the one line is printed instead and the process ends with 1 at
// once; when the platform opened, opened() lets it all through, in order.
class PlatformStartGuard {
 public:
  explicit PlatformStartGuard(DisplayEnvironment env);
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;

  void opened();

 private:
  bool open_ = true;
};

// Once the game runs, Qt's Wayland plugin ends it itself when the compositor
// goes away: one line, then _exit(1) on Qt 6.4 but _exit(-1), status 255, on
// Qt 6.8. From this call on, that line is let through and the program ends
// with 1 at once, on every Qt.
void endWithOneWhenTheDisplayIsLost();

// Whether a message of Qt's is the one its Wayland plugin gives before it
// ends the program: "The Wayland connection broke..." or "...experienced a
// fatal error...".
bool isLostDisplayMessage(std::string_view message);

}  // namespace naipera::app
