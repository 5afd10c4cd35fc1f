#pragma once
// The application object: it runs every handler on the one thread, one at a
// time, ends the program at once, and offers the message box, the call that
// lets pending events run, and the clock of the timers.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/picture.h"
#include "platform/timer_scheduler.h"

namespace naipera::platform {

class Control;
class Form;

class Application {
 public:
  explicit Application(Backend& backend);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Backend& backend() const { return backend_; }
  TimerScheduler& timers() { return scheduler_; }
  std::int64_t nowMs() const { return backend_.nowMs(); }

  // A modal message box with one OK button.
  void messageBox(Form* owner, const std::string& text, const std::string& title);
  bool modal() const { return modalDepth_ > 0; }
  // Lets the window events pending at this moment run.
  void doEvents();
  // Ends the program at once: every window goes, no further handler runs.
  void endProgram();
  bool ended() const { return ended_; }
  // Opens an address with the desktop's default handler; the outcome is ignored.
  void openUrl(const std::string& url);

  // Runs a handler for user input (a click, a key, a menu entry). Dropped
  // once the program has ended and while a message box is open.
  void dispatchInput(const std::function<void()>& handler);
  // Runs every timer that is due now.
  void fireDueTimers();
  // The window model changed (see TimerScheduler::modelChanged): sleeping
  // timers that read `control` wake.
  void modelChanged(const Control* control = nullptr) { scheduler_.modelChanged(control); }

  // The program's pictures, shared by every window: asking twice for the
  // same name gives the same handle.
  PictureHandle picture(const std::string& resource, int width, int height);

  // A window that unloaded during a handler is destroyed once that handler
  // has returned, so that the handler never runs on a destroyed window.
  void retire(std::unique_ptr<Form> form);

 private:
  void run(const std::function<void()>& handler);
  void collectRetired();

  Backend& backend_;
  TimerScheduler scheduler_;
  int modalDepth_ = 0;
  int handlerDepth_ = 0;
  bool ended_ = false;
  std::vector<std::unique_ptr<Form>> retired_;
  std::map<std::string, PictureHandle> pictures_;
};

}  // namespace naipera::platform
