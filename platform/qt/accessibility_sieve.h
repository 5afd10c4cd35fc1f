#pragma once
// What Qt tells a screen reader, sifted before its bridge sends it: Qt sends
// an event for every property set and every widget shown, even where nobody
// can meet them. The sieve drops what a screen reader cannot use, and lets
// everything that tells of a change the player could notice through:
// - changes to the controls of a window not shown (a window being built, or
//   hidden): a screen reader reads the window whole when it appears;
// - each control's "shown" while the program shows its window: the window's
//   own appearance tells it, and the reader walks its controls from there;
// - a hidden control's name or description being cleared: nobody reads a
//   hidden control, and a screen reader learns its new name, given before it
//   shows, from the event that tells it (it keeps the names it has read);
// - the caret moving in a field that has not the focus: only the focused
//   field's caret is followed.
// A control's coming or going always passes, a picture with no name's too: a
// screen reader keeps whether an object shows, as it keeps names.
// A window's own events, and those that keep the bridge's picture of the tree
// right (objects made, gone, reordered; a list's rows changed), always pass.

#include <functional>

class QAccessibleEvent;
class QWidget;

namespace naipera::platform::qt {

// Puts the sieve in front of Qt's bridge; once is enough, again does nothing.
void sieveAccessibilityEvents();

// Whether the sieve lets the event through to the bridge.
bool passesSieve(QAccessibleEvent* event);

// For the time of the program's show() of a window.
class WindowShowing {
 public:
  explicit WindowShowing(QWidget* window);
  ~WindowShowing();
  WindowShowing(const WindowShowing&) = delete;
  WindowShowing& operator=(const WindowShowing&) = delete;

 private:
  QWidget* before_;
};

// Sees every event that passes, just before the bridge gets it (tests, and
// a developer counting events); an empty function stops it.
void observePassedEvents(std::function<void(QAccessibleEvent*)> observer);

}  // namespace naipera::platform::qt
