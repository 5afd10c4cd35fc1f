#pragma once
// Runs the forms with no display: no widgets, a virtual clock that a test
// advances by milliseconds, and message boxes that are recorded and answered
// by the test.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/backend.h"

namespace naipera::platform::headless {

struct MessageBoxRecord {
  std::string owner;  // name of the owning form, empty for none
  std::string text;
  std::string title;
  std::int64_t shownAtMs;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();

  // The application must be attached before anything runs.
  void attach(Application& app) { app_ = &app; }

  std::unique_ptr<FormView> createView(Form& form) override;
  void showMessageBox(Form* owner, const std::string& text, const std::string& title) override;
  void processPendingEvents() override;
  std::int64_t nowMs() const override { return now_; }
  void timersChanged() override {}
  void quit() override { quit_ = true; }
  void openUrl(const std::string& url) override { openedUrls_.push_back(url); }

  // Moves the virtual clock forward, firing every timer when it is due.
  void advance(std::int64_t ms);
  bool quitRequested() const { return quit_; }

  // Every address handed to the desktop so far.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // Every message box shown so far.
  const std::vector<MessageBoxRecord>& messageBoxes() const { return messageBoxes_; }
  // Called while a message box is open, before it is closed with OK; a test
  // may advance the clock here to let time pass with the box open.
  std::function<void(const MessageBoxRecord&)> whileMessageBoxOpen;

  // Forms in the order they became visible, front-most last.
  const std::vector<const Form*>& zOrder() const { return zOrder_; }
  int doEventsCalls() const { return doEventsCalls_; }

 private:
  friend class HeadlessView;
  Application* app_ = nullptr;
  std::int64_t now_ = 0;
  bool quit_ = false;
  int doEventsCalls_ = 0;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::vector<std::string> openedUrls_;
  std::vector<const Form*> zOrder_;
};

}  // namespace naipera::platform::headless
