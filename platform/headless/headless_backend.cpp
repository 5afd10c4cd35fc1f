/*
 * Runs forms without a display: a view does no more than keep its form's place in the z-order, and
 * time is a counter. advance() steps that counter from one due time to the next and fires the
 * application's timers at each, so a handler reads the time of its own tick and not the end of the
 * whole jump.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>

#include "platform/form.h"

namespace naipera::platform::headless {

class HeadlessView : public FormView {
 public:
  HeadlessView(HeadlessBackend& backend, Form& form) : backend_(backend), form_(form) {}
  ~HeadlessView() override { remove(); }
  // Removing before appending keeps a form in the list at most once and moves it to the end, the
  // front-most place, so bringToFront() can reuse this.
  void setVisible(bool visible) override {
    remove();
    if (visible) backend_.zOrder_.push_back(&form_);
  }
  void bringToFront() override { setVisible(true); }
  void formChanged() override {}
  void controlChanged(Control&, Property) override {}
  void menuChanged(MenuItem&) override {}
  void focusChanged(Control&) override {}

 private:
  void remove() {
    auto& z = backend_.zOrder_;
    z.erase(std::remove(z.begin(), z.end(), &form_), z.end());
  }
  HeadlessBackend& backend_;
  Form& form_;
};

HeadlessBackend::HeadlessBackend() = default;

std::unique_ptr<FormView> HeadlessBackend::createView(Form& form) { return std::make_unique<HeadlessView>(*this, form); }

void HeadlessBackend::showMessageBox(Form* owner, const std::string& text, const std::string& title) {
  messageBoxes_.push_back(MessageBoxRecord{owner ? owner->name() : std::string{}, text, title, now_});
  if (whileMessageBoxOpen) whileMessageBoxOpen(messageBoxes_.back());
}

void HeadlessBackend::processPendingEvents() {
  ++doEventsCalls_;
  if (app_) app_->fireDueTimers();
}

void HeadlessBackend::advance(std::int64_t ms) {
  const std::int64_t target = now_ + ms;
  while (app_ && !quit_) {
    // A tick that a sleeping timer sleeps through is checked at its time
    // when the tests ask for it (TimerScheduler::setChecking).
    std::int64_t due = app_->timers().nextDue();
    const std::int64_t check = app_->timers().nextCheck();
    // Negative means none. With due 500 and check 300, or due -1 and check 300, the next stop is
    // 300.
    if (check >= 0 && (due < 0 || check < due)) due = check;
    if (due < 0 || due > target) break;
    // An overdue timer must not turn the clock back: with now_ at 1000 and due 900 it fires at
    // 1000.
    now_ = std::max(now_, due);
    app_->fireDueTimers();
  }
  now_ = target;
  if (app_) app_->timers().caughtUp();
}

}  // namespace naipera::platform::headless
