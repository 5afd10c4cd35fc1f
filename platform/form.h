#pragma once
// A window of the program. A form does not exist until it is first shown (or
// referred to); loading gives its controls their start values and runs its
// load handler. Hiding keeps it with every control's content; unloading
// destroys it, and the next show creates it afresh. FormSlot holds that
// lifecycle for one window of the program.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/control.h"
#include "platform/menu.h"
#include "platform/timer.h"

namespace naipera::platform {

class Application;
class FormSlotBase;

enum class BorderStyle { None, Fixed, Sizable };

struct FormStyle {
  BorderStyle border = BorderStyle::Fixed;
  bool controlBox = true;   // the title bar's close box (and system menu)
  bool minButton = false;
  bool maxButton = false;
  bool showInTaskbar = true;
  bool centred = true;
};

class Form {
 public:
  Form(Application& app, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& app() const { return app_; }
  const std::string& name() const { return name_; }

  const std::string& caption() const { return caption_; }
  void setCaption(const std::string& caption);
  // What a screen reader calls the window when it differs from the caption,
  // as for a window without a title; empty for the caption.
  const std::string& accessibleName() const { return accessibleName_; }
  void setAccessibleName(const std::string& name);
  // Client area in twips.
  int clientWidth() const { return clientWidth_; }
  int clientHeight() const { return clientHeight_; }
  void setClientSize(int width, int height);
  Color backColor() const { return backColor_; }
  void setBackColor(Color color) { backColor_ = color; }
  const FormStyle& style() const { return style_; }
  void setStyle(const FormStyle& style) { style_ = style; }
  const PictureHandle& icon() const { return icon_; }
  void setIcon(PictureHandle icon);

  const std::vector<Control*>& controls() const { return controls_; }
  const std::vector<Timer*>& timers() const { return timers_; }
  const std::vector<std::unique_ptr<MenuItem>>& menus() const { return menus_; }
  MenuItem& addMenu(std::string name, std::string caption);

  bool loaded() const { return view_ != nullptr; }
  bool visible() const { return visible_; }
  Control* focus() const { return focus_; }

  // Handlers of the window's own events.
  std::function<void()> onLoad;
  std::function<void()> onQueryUnload;  // the window is about to close
  std::function<void()> onUnload;

  // The user (or a test) asks to close the window with its close box.
  void requestClose();
  // The button that Enter presses wherever the focus is, unless the focus is
  // on another button; and the one Escape presses. None by default.
  Button* defaultButton() const { return defaultButton_; }
  void setDefaultButton(Button* button) { defaultButton_ = button; }
  Button* cancelButton() const { return cancelButton_; }
  void setCancelButton(Button* button) { cancelButton_ = button; }
  // Enter or Escape that no control took: a click of that button, if any.
  // Returns whether a button was there to take it.
  bool pressEnter();
  bool pressEscape();
  // Tells a screen reader this text at once, wherever the focus is: a change
  // that the control in focus does not show. Nothing while the window is not loaded.
  void announce(const std::string& text);
  // Show, hide and unload this window through its slot.
  void show();
  void hide();
  void unload();

  // --- used by controls, slots and backends ---
  void registerControl(Control& control);
  void registerTimer(Timer& timer);
  void unregisterTimer(Timer& timer);
  void notify(Control& control, Property property);
  // Text the user typed into a field: the view shows it already.
  void typedInto(Control& control);
  void notifyMenu(MenuItem& item);
  void moveFocus(Control& control);
  void focusChangedByUser(Control& control) { focus_ = &control; }
  FormView* view() const { return view_.get(); }

 private:
  friend class FormSlotBase;
  void load();
  void setShown(bool shown);
  void destroyView();

  Application& app_;
  std::string name_;
  std::string caption_;
  std::string accessibleName_;
  int clientWidth_ = 4800;
  int clientHeight_ = 3600;
  Color backColor_ = kWindowBlue;
  FormStyle style_;
  PictureHandle icon_;
  std::vector<Control*> controls_;
  std::vector<Timer*> timers_;
  std::vector<std::unique_ptr<MenuItem>> menus_;
  std::unique_ptr<FormView> view_;
  bool visible_ = false;
  Control* focus_ = nullptr;
  Button* defaultButton_ = nullptr;
  Button* cancelButton_ = nullptr;
  FormSlotBase* slot_ = nullptr;
};

// The lifecycle of one window: absent, loaded and hidden, or visible.
class FormSlotBase {
 public:
  explicit FormSlotBase(Application& app) : app_(app) {}
  virtual ~FormSlotBase();
  FormSlotBase(const FormSlotBase&) = delete;
  FormSlotBase& operator=(const FormSlotBase&) = delete;

  bool exists() const { return form_ != nullptr; }
  bool visible() const { return form_ && form_->visible(); }
  // Creates and loads the window if absent; then makes it visible, or brings
  // it to the front when it already is.
  void show();
  void hide();
  // Runs the closing and unload handlers and destroys the window; its
  // controls and timers go with it.
  void unload();

 protected:
  virtual std::unique_ptr<Form> create() = 0;
  // Creates and loads the window without showing it, if absent.
  Form& ensureLoaded();
  Form* form_ptr() const { return form_.get(); }

 private:
  Application& app_;
  std::unique_ptr<Form> form_;
};

template <class F>
class FormSlot : public FormSlotBase {
 public:
  FormSlot(Application& app, std::function<std::unique_ptr<F>()> make) : FormSlotBase(app), make_(std::move(make)) {}
  // The window, loaded (not shown) if it was absent.
  F& get() { return static_cast<F&>(ensureLoaded()); }
  F* operator->() { return &get(); }
  // The window if it exists, without creating it.
  F* peek() const { return static_cast<F*>(form_ptr()); }

 protected:
  std::unique_ptr<Form> create() override { return make_(); }

 private:
  std::function<std::unique_ptr<F>()> make_;
};

}  // namespace naipera::platform
