#pragma once
// Controls are small property objects owned by a form. Setting a property
// tells the form's view (the backend) so that it can redraw; the game reads
// and writes its state through these properties only.

#include <functional>
#include <string>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace naipera::platform {

class Form;

enum class Property {
  Visible, Enabled, Place, Text, Picture, Border, Font, Colors, ToolTip, AccessibleName, Checked, Data,
  AccessibleDescription, Concealed,
  Selection,  // a list's current row or its scrolling
};

// Which pictures and controls lie above which: backgrounds at the bottom,
// card pictures and lines above them, buttons and text on top.
enum class Layer { Background = 0, Picture = 1, Widget = 2 };

class Control {
 public:
  Control(Form& form, std::string name, Rect place, Layer layer);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& form() const { return form_; }
  const std::string& name() const { return name_; }
  Layer layer() const { return layer_; }

  const Rect& place() const { return place_; }
  void setPlace(const Rect& place);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(const std::string& tip);
  // What a screen reader says for this control. A hidden control tells
  // nothing: the backends expose its name and content only while it is shown.
  const std::string& accessibleName() const { return accessibleName_; }
  void setAccessibleName(const std::string& name);
  // What a screen reader adds after the name, such as the outcome of a hand.
  const std::string& accessibleDescription() const { return accessibleDescription_; }
  void setAccessibleDescription(const std::string& description);
  // A concealed control lies out of sight: Tab passes it by and screen
  // readers do not see it, yet the program can still give it the focus.
  bool concealed() const { return concealed_; }
  void setConcealed(bool concealed);

  // Moves the keyboard focus here.
  void setFocus();
  bool hasFocus() const;

 protected:
  void changed(Property property);

 private:
  Form& form_;
  std::string name_;
  Rect place_;
  Layer layer_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string toolTip_;
  std::string accessibleName_;
  std::string accessibleDescription_;
  bool concealed_ = false;
};

// A control with a caption or text in a font, and colours.
class TextControl : public Control {
 public:
  using Control::Control;
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  // Unset colours mean the toolkit's defaults.
  const std::optional<Color>& foreColor() const { return fore_; }
  const std::optional<Color>& backColor() const { return back_; }
  void setColors(std::optional<Color> fore, std::optional<Color> back);

 protected:
  // Text typed by the user: the view already shows it.
  void acceptTypedText(const std::string& text);

 private:
  std::string text_;
  Font font_;
  std::optional<Color> fore_;
  std::optional<Color> back_;
};

class Button : public TextControl {
 public:
  Button(Form& form, std::string name, Rect place, std::string caption);
  std::function<void()> onClick;
  // A click from the user or a test: ignored while disabled or hidden.
  void click();
  // A button that stands for an on/off choice tells screen readers whether
  // it is on; unset for a plain command button. The model decides, a click
  // does not toggle it by itself.
  const std::optional<bool>& toggleState() const { return toggle_; }
  void setToggleState(std::optional<bool> on);
  // Two buttons on one place of which one is shown at a time are one control
  // to the player: a view presents them as a single button with the shown
  // one's caption, looks, state and click. Set before the window is shown.
  void pairWith(Button& other);
  Button* pair() const { return pair_; }

 private:
  std::optional<bool> toggle_;
  Button* pair_ = nullptr;
};

class TextField : public TextControl {
 public:
  TextField(Form& form, std::string name, Rect place, std::string text = {});
  bool locked() const { return locked_; }
  void setLocked(bool locked) { locked_ = locked; }
  bool border() const { return border_; }
  void setBorder(bool border) { border_ = border; }

  // Key-down with the key code (83 for S) and shift state (1 Shift, 2 Ctrl, 4 Alt).
  std::function<void(int keyCode, int shift)> onKeyDown;
  void keyDown(int keyCode, int shift);
  // Text typed into an unlocked field.
  void typeText(const std::string& text);

 private:
  bool locked_ = false;
  bool border_ = true;
};

class Label : public TextControl {
 public:
  Label(Form& form, std::string name, Rect place, std::string caption);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment) { alignment_ = alignment; }
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent) { transparent_ = transparent; }
  // A picture of the mouse pointer over the label, or none for the default.
  const PictureHandle& mousePointer() const { return mousePointer_; }
  void setMousePointer(PictureHandle pointer) { mousePointer_ = std::move(pointer); }
  std::function<void()> onClick;
  void click();

 private:
  Alignment alignment_ = Alignment::Left;
  bool transparent_ = false;
  PictureHandle mousePointer_;
};

class Image : public Control {
 public:
  Image(Form& form, std::string name, Rect place, Layer layer = Layer::Picture);
  const PictureHandle& picture() const { return picture_; }
  // Shares the picture: both controls then hold the same handle.
  void setPicture(PictureHandle picture);
  // 0 no border, 1 a thin single line.
  int borderStyle() const { return borderStyle_; }
  void setBorderStyle(int style);
  // Stretched pictures fill the control; others keep their own size.
  bool stretch() const { return stretch_; }
  void setStretch(bool stretch) { stretch_ = stretch; }

 private:
  PictureHandle picture_;
  int borderStyle_ = 0;
  bool stretch_ = false;
};

class Line : public Control {
 public:
  // From (x1, y1) to (x2, y2), in twips, `width` pixels wide.
  Line(Form& form, std::string name, int x1, int y1, int x2, int y2, int width);
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  int x2() const { return x2_; }
  int y2() const { return y2_; }
  int width() const { return width_; }

 private:
  int x1_, y1_, x2_, y2_, width_;
};

}  // namespace naipera::platform
