/*
 * Carries a window through loading, showing, hiding and unloading, and relays changes of its
 * content. The slot owns the form and drives it: ensureLoaded() creates it and links it to the
 * slot before load() makes the view and attaches the timers, and unload() takes this down and
 * hands the form to the application. Changes from controls and menus go to the application first
 * and then to the view, if there is one.
 */
#include "platform/form.h"

#include "platform/application.h"

namespace naipera::platform {

Form::Form(Application& app, std::string name) : app_(app), name_(std::move(name)) {}

Form::~Form() {
  // This can follow a destroyView() that detached the same timers, so detach() has to bear a
  // second call.
  for (Timer* timer : timers_) timer->detach();
}


void Form::setCaption(const std::string& caption) {
  caption_ = caption;
  app_.modelChanged();
  if (view_) view_->formChanged();
}

void Form::setAccessibleName(const std::string& name) {
  accessibleName_ = name;
  if (view_) view_->formChanged();
}

void Form::setClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
}

void Form::setIcon(PictureHandle icon) {
  icon_ = std::move(icon);
  app_.modelChanged();
  if (view_) view_->formChanged();
}

MenuItem& Form::addMenu(std::string name, std::string caption) {
  menus_.push_back(std::make_unique<MenuItem>(*this, std::move(name), std::move(caption)));
  return *menus_.back();
}

void Form::registerControl(Control& control) { controls_.push_back(&control); }
void Form::registerTimer(Timer& timer) { timers_.push_back(&timer); }

void Form::unregisterTimer(Timer& timer) { std::erase(timers_, &timer); }

void Form::notify(Control& control, Property property) {
  app_.modelChanged(&control);
  if (view_) view_->controlChanged(control, property);
}

void Form::typedInto(Control& control) { app_.modelChanged(&control); }

void Form::notifyMenu(MenuItem& item) {
  app_.modelChanged();
  if (view_) view_->menuChanged(item);
}

void Form::moveFocus(Control& control) {
  focus_ = &control;
  app_.modelChanged();
  if (view_) view_->focusChanged(control);
}

void Form::requestClose() {
  app_.dispatchInput([this] { unload(); });
}

bool Form::pressEnter() {
  if (!defaultButton_) return false;
  // A disabled or hidden button drops the click, yet the result is still true: the key counts as
  // taken.
  defaultButton_->click();
  return true;
}

bool Form::pressEscape() {
  if (!cancelButton_) return false;
  cancelButton_->click();
  return true;
}

void Form::announce(const std::string& text) {
  if (view_) view_->announce(text);
  // Heard, so a change like any other: a timer tick that announces was not idle.
  app_.modelChanged();
}

void Form::show() {
  if (slot_) slot_->show();
}

void Form::hide() {
  if (slot_) slot_->hide();
}

void Form::unload() {
  if (slot_) slot_->unload();
}

void Form::load() {
  view_ = app_.backend().createView(*this);
  app_.modelChanged();
  for (Timer* timer : timers_) timer->attach(app_.timers());
  // Runs last, so the handler's property changes reach the view and its timers are already
  // attached. Changes made before load() found view_ null and were sent to no view.
  if (onLoad) onLoad();
}

void Form::setShown(bool shown) {
  if (!view_) return;
  app_.modelChanged();
  if (shown && visible_) {
    view_->bringToFront();
    return;
  }
  visible_ = shown;
  view_->setVisible(shown);
}

void Form::destroyView() {
  // The timers are detached but stay registered in timers_; they stop before the view goes away.
  for (Timer* timer : timers_) timer->detach();
  visible_ = false;
  view_.reset();
  app_.modelChanged();
}

FormSlotBase::~FormSlotBase() = default;

Form& FormSlotBase::ensureLoaded() {
  if (!form_) {
    form_ = create();
    form_->slot_ = this;
    // The slot holds the form before its load handler runs, so that a load
    // handler that shows its own window finds it.
    form_->load();
  }
  return *form_;
}

void FormSlotBase::show() {
  if (app_.ended()) return;
  ensureLoaded();
  if (form_) form_->setShown(true);
}

void FormSlotBase::hide() {
  if (form_) form_->setShown(false);
}

void FormSlotBase::unload() {
  if (!form_) return;
  Form& form = *form_;
  if (form.onQueryUnload) form.onQueryUnload();
  if (form.onUnload) form.onUnload();
  if (!form_) return;  // a handler unloaded it already
  form_->destroyView();
  // Without its slot the old form's show(), hide() and unload() do nothing, so code still running
  // in it cannot act on the form the slot creates next.
  form_->slot_ = nullptr;
  // Ownership passes on rather than ending here, since unload() can be called from one of the
  // form's own handlers.
  app_.retire(std::move(form_));
}

}  // namespace naipera::platform
