#pragma once
// Menu bar entries: a top-level menu holds items; items have a caption, an
// optional shortcut and a check mark.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace naipera::platform {

class Form;

enum class Shortcut { None, F2, CtrlX };

class MenuItem {
 public:
  MenuItem(Form& form, std::string name, std::string caption, Shortcut shortcut = Shortcut::None);
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::string& name() const { return name_; }
  const std::string& caption() const { return caption_; }
  Shortcut shortcut() const { return shortcut_; }
  bool checked() const { return checked_; }
  void setChecked(bool checked);
  bool enabled() const { return enabled_; }

  // Entries of a top-level menu.
  MenuItem& add(std::string name, std::string caption, Shortcut shortcut = Shortcut::None);
  const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }
  MenuItem* find(const std::string& name);

  std::function<void()> onClick;
  // A click from the user, a shortcut or a test.
  void click();

 private:
  Form& form_;
  std::string name_;
  std::string caption_;
  Shortcut shortcut_;
  bool checked_ = false;
  bool enabled_ = true;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace naipera::platform
