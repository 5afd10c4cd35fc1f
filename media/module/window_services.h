#pragma once
// What the multimedia module needs from the window system: timers that call
// a procedure of their own, and the rectangle of a window. The program
// implements it over its window toolkit; tests use a fake.

#include <cstdint>
#include <functional>
#include <optional>

namespace naipera::media {

// A window as the window system identifies it; 0 is no window.
using WindowHandle = std::int64_t;

// Screen rectangle of a window, edges in pixels (right and bottom exclusive).
struct WindowRectangle {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t right = 0;
  std::int64_t bottom = 0;
};

class WindowServices {
 public:
  virtual ~WindowServices() = default;
  // Starts (or restarts) the timer `id` of `window`, calling `tick` every
  // `intervalMs` on the window system's thread. False when it cannot.
  virtual bool setTimer(WindowHandle window, int id, int intervalMs,
                        std::function<void()> tick) = 0;
  // False when there was no such timer.
  virtual bool killTimer(WindowHandle window, int id) = 0;
  virtual std::optional<WindowRectangle> windowRect(WindowHandle window) const = 0;
};

}  // namespace naipera::media
