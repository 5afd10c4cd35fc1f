#pragma once
// Menu bar entries: a top-level menu holds items; items have a caption, an
// optional shortcut and a check mark, and may be disabled. A separator is an
// item without a name that draws a line between the items around it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace naipera::platform {

class Form;

enum class Shortcut { None, F1, F2, F3, CtrlQ, CtrlX };

class MenuItem {
 public:
  MenuItem(Form& form, std::string name, std::string caption, Shortcut shortcut = Shortcut::None);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  // The first shortcut is the one the menu shows; any others do the same.
  Shortcut shortcut() const { return shortcuts_.empty() ? Shortcut::None : shortcuts_.front(); }
  const std::vector<Shortcut>& shortcuts() const { return shortcuts_; }
  MenuItem& addShortcut(Shortcut shortcut);
  // The letter of the caption that opens the entry with Alt (menus) or alone
  // (open menus); with 0 the backend picks a letter of the caption that no
  // earlier entry took. The caption itself stays as it is.
  char mnemonic() const { return mnemonic_; }
  MenuItem& setMnemonic(char letter);
  bool checked() const { return checked_; }
  void setChecked(bool checked);
  // An item that carries a check mark, shown or not; checking an item makes it checkable.
  bool checkable() const { return checkable_; }
  void setCheckable(bool checkable);
  bool enabled() const { return enabled_; }
  // A disabled item is greyed and ignores clicks and its shortcut.
  void setEnabled(bool enabled);
  bool separator() const { return separator_; }

  // Entries of a top-level menu.
  MenuItem& add(std::string name, std::string caption, Shortcut shortcut = Shortcut::None);
  void addSeparator();
  const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }

  std::function<void()> onClick;
  // A click from the user, a shortcut or a test.
  void click();

 private:
  Form& form_;
  std::string name_;
  std::string caption_;
  std::vector<Shortcut> shortcuts_;
  char mnemonic_ = 0;
  bool checked_ = false;
  bool checkable_ = false;
  bool enabled_ = true;
  bool separator_ = false;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace naipera::platform
