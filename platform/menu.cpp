/*
 * Holds a tree of menu entries in which each entry owns its children, and tells the form when a
 * check mark or the enabled state really changes. Clicks go through the application's input
 * dispatch before they reach onClick.
 */
#include "platform/menu.h"

#include "platform/application.h"
#include "platform/form.h"

namespace naipera::platform {

MenuItem::MenuItem(Form& form, std::string name, std::string caption, Shortcut shortcut)
    : form_(form), name_(std::move(name)), caption_(std::move(caption)) {
  if (shortcut != Shortcut::None) shortcuts_.push_back(shortcut);
}

MenuItem& MenuItem::addShortcut(Shortcut shortcut) {
  shortcuts_.push_back(shortcut);
  return *this;
}

MenuItem& MenuItem::setMnemonic(char letter) {
  mnemonic_ = letter;
  return *this;
}

void MenuItem::setChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  // Set before the form is notified, so one notification covers both; unchecking leaves the item
  // checkable.
  if (checked) checkable_ = true;
  form_.notifyMenu(*this);
}

void MenuItem::setCheckable(bool checkable) {
  if (checkable_ == checkable) return;
  checkable_ = checkable;
  form_.notifyMenu(*this);
}

void MenuItem::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  form_.notifyMenu(*this);
}

void MenuItem::addSeparator() {
  add({}, {}).separator_ = true;
}

MenuItem& MenuItem::add(std::string name, std::string caption, Shortcut shortcut) {
  // Each item is allocated on its own, so references returned earlier stay valid when the vector
  // grows.
  items_.push_back(std::make_unique<MenuItem>(form_, std::move(name), std::move(caption), shortcut));
  return *items_.back();
}

void MenuItem::click() {
  form_.app().dispatchInput([this] {
    // The enabled state is tested when the dispatched input runs.
    if (enabled_ && onClick) onClick();
  });
}

}  // namespace naipera::platform
