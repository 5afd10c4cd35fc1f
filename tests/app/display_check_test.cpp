#include "app/display_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace naipera::app {
namespace {

// Probes that reach only the displays a case names, and record what was tried.
struct FakeDisplays {
  std::string reachableX;
  std::string reachableWaylandSocket;
  std::vector<std::string> tried;

  DisplayProbes probes() {
    return {[this](const std::string& display) {
              tried.push_back("x11 " + display);
              return display == reachableX;
            },
            [this](const std::string& socket) {
              tried.push_back("wayland " + socket);
              return socket == reachableWaylandSocket;
            }};
  }
};

struct Case {
  const char* name;
  DisplayEnvironment env;
  std::string reachableX;
  std::string reachableWayland;
  std::string problem;  // empty: Qt may open its platform
};

// The environment that these variables make, the others unset.
DisplayEnvironment env(const std::map<std::string, std::string>& variables) {
  return DisplayEnvironment::from([&variables](const char* name) {
    const auto found = variables.find(name);
    return found != variables.end() ? found->second : std::string();
  });
}

const std::string kUnset = "no display found (DISPLAY and WAYLAND_DISPLAY are unset)";

TEST(DisplayCheck, AcceptsAReachableDisplayOfThePlatformQtPicksAndNamesTheOneThatIsNot) {
  const Case cases[] = {
      {"X reached", env({{"DISPLAY", ":0"}}), ":0", "", ""},
      {"X set but nowhere", env({{"DISPLAY", ":99"}}), ":0", "",
       "cannot connect to the display (DISPLAY=:99, WAYLAND_DISPLAY unset)"},
      {"nothing set", env({}), ":0", "", kUnset},
      {"nothing set, xcb asked for", env({{"QT_QPA_PLATFORM", "xcb"}}), "", "", kUnset},
      {"headless platform needs no display", env({{"QT_QPA_PLATFORM", "offscreen"}}), "", "", ""},
      {"headless platform with options", env({{"QT_QPA_PLATFORM", "minimal:enable_fonts"}}), "", "", ""},
      {"a platform the check does not know is left to Qt", env({{"QT_QPA_PLATFORM", "eglfs"}}), "", "", ""},
      {"Wayland session: its socket under the runtime folder",
       env({{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}, {"XDG_SESSION_TYPE", "wayland"}}),
       "", "/run/user/1000/wayland-0", ""},
      {"Wayland session with a dead socket",
       env({{"WAYLAND_DISPLAY", "wayland-1"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}, {"XDG_SESSION_TYPE", "wayland"}}),
       "", "/run/user/1000/wayland-0", "cannot connect to the display (DISPLAY unset, WAYLAND_DISPLAY=wayland-1)"},
      {"Wayland socket given by its path", env({{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "/tmp/w"}}), "",
       "/tmp/w", ""},
      {"Qt opens X in GNOME's Wayland session: the X display counts",
       env({{"DISPLAY", ":1"},
            {"WAYLAND_DISPLAY", "wayland-0"},
            {"XDG_RUNTIME_DIR", "/r"},
            {"XDG_SESSION_TYPE", "wayland"},
            {"XDG_CURRENT_DESKTOP", "GNOME"}}),
       ":1", "", ""},
      {"X asked for while only Wayland runs",
       env({{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/r"}}), "",
       "/r/wayland-0", "cannot connect to the display (DISPLAY unset, WAYLAND_DISPLAY=wayland-0)"},
      {"a list: the second platform reaches",
       env({{"QT_QPA_PLATFORM", "wayland;xcb"},
            {"DISPLAY", ":0"},
            {"WAYLAND_DISPLAY", "wayland-0"},
            {"XDG_RUNTIME_DIR", "/r"}}),
       ":0", "", ""},
      {"a list with a headless fallback", env({{"QT_QPA_PLATFORM", "xcb;offscreen"}, {"DISPLAY", ":99"}}), "", "", ""},
  };
  for (const Case& c : cases) {
    FakeDisplays displays{c.reachableX, c.reachableWayland, {}};
    EXPECT_EQ(displayProblem(c.env, displays.probes()), c.problem) << c.name;
  }
}

TEST(DisplayCheck, ProbesOnlyTheDisplaysThePlatformsUse) {
  FakeDisplays displays{":0", "", {}};
  const DisplayEnvironment both =
      env({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/r"}});
  EXPECT_EQ(displayProblem(both, displays.probes()), "");
  EXPECT_EQ(displays.tried, std::vector<std::string>{"x11 :0"});
}

TEST(DisplayCheck, RealProbesFailForDisplaysThatAreNotThere) {
  const DisplayProbes probes = DisplayProbes::system();
  EXPECT_FALSE(probes.x11(":9876"));
  EXPECT_FALSE(probes.x11("not a display"));
  EXPECT_FALSE(probes.wayland("/nonexistent/naipera-wayland-0"));
  EXPECT_FALSE(probes.wayland(""));
  EXPECT_FALSE(probes.wayland(std::string(200, 'w')));
}

}  // namespace
}  // namespace naipera::app
