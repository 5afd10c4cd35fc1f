#pragma once
// Before Qt opens its platform: is there a display that the platform Qt will
// pick can reach? Qt aborts when there is none; the program says why in one
// line and ends with 1 instead.

#include <functional>
#include <string>

namespace naipera::app {

// The variables that decide which platform Qt opens and where it connects.
struct DisplayEnvironment {
  std::string qpaPlatform;     // QT_QPA_PLATFORM
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string runtimeDir;      // XDG_RUNTIME_DIR
  std::string sessionType;     // XDG_SESSION_TYPE
  std::string desktop;         // XDG_CURRENT_DESKTOP and XDG_SESSION_DESKTOP

  // From a lookup of variables by name that answers "" for an unset one.
  static DisplayEnvironment from(const std::function<std::string(const char* name)>& variable);
  static DisplayEnvironment fromProcess();
};

// Tries to connect to a display: an X server by its DISPLAY name, a Wayland
// compositor by its socket's path.
struct DisplayProbes {
  std::function<bool(const std::string& display)> x11;
  std::function<bool(const std::string& socketPath)> wayland;

  // The real ones: xcb for X, a Unix socket connection for Wayland.
  static DisplayProbes system();
};

// Empty when Qt can open its platform; else the line to print, without the
// program's name.
std::string displayProblem(const DisplayEnvironment& env, const DisplayProbes& probes);

}  // namespace naipera::app
