#pragma once
// What a backend (Qt widgets, or headless for tests) provides to the model.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/control.h"

namespace naipera::platform {

class Form;
class MenuItem;

// The on-screen side of one loaded form.
class FormView {
 public:
  virtual ~FormView() = default;
  virtual void setVisible(bool visible) = 0;
  virtual void bringToFront() = 0;
  virtual void formChanged() = 0;  // caption or icon
  virtual void controlChanged(Control& control, Property property) = 0;
  virtual void menuChanged(MenuItem& item) = 0;
  virtual void focusChanged(Control& control) = 0;
  // Tells a screen reader this text at once, wherever the focus is.
  virtual void announce(const std::string& text) { (void)text; }
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Called when a form loads; the view lives until the form unloads.
  virtual std::unique_ptr<FormView> createView(Form& form) = 0;
  // A modal message box with one OK button; returns when it is closed.
  virtual void showMessageBox(Form* owner, const std::string& text, const std::string& title) = 0;
  // Lets the window events pending at this moment run, then returns.
  virtual void processPendingEvents() = 0;
  // Monotonic milliseconds.
  virtual std::int64_t nowMs() const = 0;
  // The earliest timer due time may have moved.
  virtual void timersChanged() = 0;
  // The program ends: no window stays, no further event is delivered.
  virtual void quit() = 0;
  // Hands an address (a web page, a "mailto:" link) to the desktop's default
  // handler; whether anything opens it is not reported.
  virtual void openUrl(const std::string& url) = 0;
};

}  // namespace naipera::platform
