/*
 * Gates the work of the program: input, timers and requests to the backend pass through here and
 * are dropped once ended_ is set. Two depth counters steer it: modalDepth_ blocks input while a
 * message box is open, and handlerDepth_ delays the destruction of retired forms until the
 * outermost handler has returned.
 */
#include "platform/application.h"

#include "platform/form.h"
#include "platform/timer.h"

namespace naipera::platform {

Application::Application(Backend& backend)
    : backend_(backend),
      scheduler_([this] { return backend_.nowMs(); }, [this] { backend_.timersChanged(); }) {}

Application::~Application() = default;

void Application::messageBox(Form* owner, const std::string& text, const std::string& title) {
  if (ended_) return;
  modelChanged();
  // A counter rather than a flag, since timers still fire during a box and may open another one.
  ++modalDepth_;
  backend_.showMessageBox(owner, text, title);
  --modalDepth_;
}

void Application::doEvents() {
  if (!ended_) backend_.processPendingEvents();
}

void Application::endProgram() {
  if (ended_) return;
  // Set before the calls below, so that handlers they might trigger are already refused.
  ended_ = true;
  modelChanged();
  backend_.quit();
}

void Application::openUrl(const std::string& url) {
  if (ended_) return;
  modelChanged();
  backend_.openUrl(url);
}

void Application::run(const std::function<void()>& handler) {
  ++handlerDepth_;
  handler();
  --handlerDepth_;
  if (handlerDepth_ == 0) collectRetired();
}

void Application::dispatchInput(const std::function<void()>& handler) {
  if (ended_ || modalDepth_ > 0) return;
  run(handler);
}

void Application::fireDueTimers() {
  if (ended_) return;
  run([this] {
    scheduler_.fireDue([this](Timer& timer) {
      // Checked again for each timer, because an earlier tick of the same pass may have ended the
      // program.
      if (!ended_ && timer.onTick) timer.onTick();
    });
  });
}

PictureHandle Application::picture(const std::string& resource, int width, int height) {
  auto [it, inserted] = pictures_.try_emplace(resource);
  // Width and height count only on the first request for a name; later ones get the stored handle
  // whatever size they ask for.
  if (inserted) it->second = makePicture(resource, width, height);
  return it->second;
}

void Application::retire(std::unique_ptr<Form> form) {
  retired_.push_back(std::move(form));
  if (handlerDepth_ == 0) collectRetired();
}

void Application::collectRetired() {
  while (!retired_.empty()) {
    // The list is emptied before its forms are destroyed, so a form retired by a destructor goes
    // into a fresh list and not into the one being torn down.
    auto batch = std::move(retired_);
    retired_.clear();
  }
}

}  // namespace naipera::platform
