#include "app/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace naipera::app {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The platforms Qt tries, in order: QT_QPA_PLATFORM's list ("wayland;xcb"),
// each name without its options ("xcb:foo=1"); when it is unset, Qt's own
// choice: Wayland in a Wayland session other than GNOME's, else X.
std::vector<std::string> platformsTried(const DisplayEnvironment& env) {
  std::vector<std::string> names;
  if (env.qpaPlatform.empty()) {
    const bool wayland = env.sessionType == "wayland" && lower(env.desktop).find("gnome") == std::string::npos;
    names.push_back(wayland ? "wayland" : "xcb");
    return names;
  }
  std::string_view rest = env.qpaPlatform;
  while (!rest.empty()) {
    const std::string_view entry = rest.substr(0, rest.find(';'));
    names.emplace_back(entry.substr(0, entry.find(':')));
    rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
  }
  return names;
}

bool isWayland(const std::string& platform) { return platform.rfind("wayland", 0) == 0; }

// Where libwayland looks for the compositor: WAYLAND_DISPLAY itself when it is
// a path, else that name in XDG_RUNTIME_DIR.
std::string waylandSocket(const DisplayEnvironment& env) {
  if (!env.waylandDisplay.empty() && env.waylandDisplay[0] == '/') return env.waylandDisplay;
  if (env.runtimeDir.empty()) return {};
  return env.runtimeDir + "/" + env.waylandDisplay;
}

std::string describe(const char* name, const std::string& value) {
  return value.empty() ? std::string(name) + " unset" : std::string(name) + "=" + value;
}

}  // namespace

DisplayEnvironment DisplayEnvironment::fromProcess() { return from(variable); }

DisplayEnvironment DisplayEnvironment::from(const std::function<std::string(const char* name)>& variable) {
  DisplayEnvironment env;
  env.qpaPlatform = variable("QT_QPA_PLATFORM");
  env.display = variable("DISPLAY");
  env.waylandDisplay = variable("WAYLAND_DISPLAY");
  env.runtimeDir = variable("XDG_RUNTIME_DIR");
  env.sessionType = variable("XDG_SESSION_TYPE");
  env.desktop = variable("XDG_CURRENT_DESKTOP") + ":" + variable("XDG_SESSION_DESKTOP");
  return env;
}

DisplayProbes DisplayProbes::system() {
  DisplayProbes probes;
  probes.x11 = [](const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
  };
  probes.wayland = [](const std::string& socketPath) {
    sockaddr_un address{};
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool reached = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return reached;
  };
  return probes;
}

std::string displayProblem(const DisplayEnvironment& env, const DisplayProbes& probes) {
  const std::vector<std::string> platforms = platformsTried(env);
  // Platforms that draw into memory or straight to the screen need no display
  // server; those the check does not know are left to Qt.
  for (const std::string& platform : platforms) {
    if (platform != "xcb" && !isWayland(platform)) return {};
  }
  if (env.display.empty() && env.waylandDisplay.empty()) {
    return "no display found (DISPLAY and WAYLAND_DISPLAY are unset)";
  }
  for (const std::string& platform : platforms) {
    if (platform == "xcb" && !env.display.empty() && probes.x11(env.display)) return {};
    if (isWayland(platform) && !env.waylandDisplay.empty() && probes.wayland(waylandSocket(env))) return {};
  }
  return "cannot connect to the display (" + describe("DISPLAY", env.display) + ", " +
         describe("WAYLAND_DISPLAY", env.waylandDisplay) + ")";
}

}  // namespace naipera::app
