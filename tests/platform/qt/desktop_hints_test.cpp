// The window flags asked of each window system: the frames that Wayland
// cannot draw as asked.

#include "platform/qt/desktop_hints.h"

#include <gtest/gtest.h>

namespace naipera::platform::qt {
namespace {

TEST(WindowFlags, AWindowWithABorderButNoTitleBarGoesWithoutDecorationsOnWaylandOnly) {
  const Qt::WindowFlags borderOnly = Qt::Window | Qt::CustomizeWindowHint;
  const Qt::WindowFlags titled = borderOnly | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
  struct Case {
    Qt::WindowFlags flags;
    const char* platform;
    Qt::WindowFlags expected;
  };
  const Case cases[] = {
      {borderOnly, "wayland", borderOnly | Qt::FramelessWindowHint},
      {borderOnly, "wayland-egl", borderOnly | Qt::FramelessWindowHint},
      {borderOnly, "xcb", borderOnly},
      {borderOnly, "offscreen", borderOnly},
      {titled, "wayland", titled},
      // Qt's default frame is not "customised": it has a title bar everywhere.
      {Qt::Window, "wayland", Qt::Window},
      {Qt::Window | Qt::FramelessWindowHint, "xcb", Qt::Window | Qt::FramelessWindowHint},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowFlagsFor(c.flags, QString::fromLatin1(c.platform)), c.expected)
        << c.platform << " " << c.flags.toInt();
  }
}

}  // namespace
}  // namespace naipera::platform::qt
