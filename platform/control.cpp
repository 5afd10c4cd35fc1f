/*
 * Implements the properties of the controls and the entry points for user input. A setter stores
 * its value and then calls changed(), which goes through the form to the application and, when the
 * form is loaded, to its view; many setters return early on an equal value. Input takes other
 * paths: clicks and key-downs run their handlers inside the application's dispatchInput(), and
 * typed text is reported without being sent back to the view.
 */
#include "platform/control.h"

#include "platform/application.h"
#include "platform/form.h"

namespace naipera::platform {

Control::Control(Form& form, std::string name, Rect place, Layer layer)
    : form_(form), name_(std::move(name)), place_(place), layer_(layer) {
  // This runs before the derived constructor's body, so the form may only store the pointer here.
  // The form lists controls in construction order and does not drop them again, so a control has
  // to live as long as that list is used.
  form_.registerControl(*this);
}

void Control::changed(Property property) { form_.notify(*this, property); }

void Control::setPlace(const Rect& place) {
  if (place_ == place) return;
  place_ = place;
  changed(Property::Place);
}

void Control::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  changed(Property::Visible);
}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  changed(Property::Enabled);
}

void Control::setToolTip(const std::string& tip) {
  toolTip_ = tip;
  changed(Property::ToolTip);
}

void Control::setAccessibleName(const std::string& name) {
  if (accessibleName_ == name) return;
  accessibleName_ = name;
  changed(Property::AccessibleName);
}

void Control::setAccessibleDescription(const std::string& description) {
  if (accessibleDescription_ == description) return;
  accessibleDescription_ = description;
  changed(Property::AccessibleDescription);
}

void Control::setConcealed(bool concealed) {
  if (concealed_ == concealed) return;
  concealed_ = concealed;
  changed(Property::Concealed);
}

void Control::setFocus() { form().moveFocus(*this); }

bool Control::hasFocus() const { return form().focus() == this; }

void TextControl::setText(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  changed(Property::Text);
}

void TextControl::acceptTypedText(const std::string& text) {
  if (text_ == text) return;
  text_ = text;
  // Goes through typedInto() and not changed(), so the application learns of the change but the
  // view gets no controlChanged() call.
  form().typedInto(*this);
}

void TextControl::setFont(const Font& font) {
  font_ = font;
  changed(Property::Font);
}

void TextControl::setColors(std::optional<Color> fore, std::optional<Color> back) {
  fore_ = fore;
  back_ = back;
  changed(Property::Colors);
}

Button::Button(Form& form, std::string name, Rect place, std::string caption)
    : TextControl(form, std::move(name), place, Layer::Widget) {
  setText(caption);
}

void Button::click() {
  form().app().dispatchInput([this] {
    // Tested inside the dispatched function, so the state at the moment the handler would run
    // decides. visible() is the button's own flag and says nothing about whether its form is
    // shown.
    if (enabled() && visible() && onClick) onClick();
  });
}

TextField::TextField(Form& form, std::string name, Rect place, std::string text)
    : TextControl(form, std::move(name), place, Layer::Widget) {
  setText(text);
}

void Button::setToggleState(std::optional<bool> on) {
  // Unset and false are different values, so turning a plain button into an on/off button that is
  // off still notifies.
  if (toggle_ == on) return;
  toggle_ = on;
  changed(Property::Checked);
}

void Button::pairWith(Button& other) {
  pair_ = &other;
  other.pair_ = this;
}

void TextField::keyDown(int keyCode, int shift) {
  form().app().dispatchInput([this, keyCode, shift] {
    // Neither visible() nor locked() is tested: a locked field still gets its key-downs, although
    // typeText() refuses text for it.
    if (enabled() && onKeyDown) onKeyDown(keyCode, shift);
  });
}

void TextField::typeText(const std::string& text) {
  if (locked_ || !enabled()) return;
  acceptTypedText(text);
}

Label::Label(Form& form, std::string name, Rect place, std::string caption)
    : TextControl(form, std::move(name), place, Layer::Widget) {
  setText(caption);
}

void Label::click() {
  form().app().dispatchInput([this] {
    if (enabled() && visible() && onClick) onClick();
  });
}

Image::Image(Form& form, std::string name, Rect place, Layer layer) : Control(form, std::move(name), place, layer) {}

void Image::setPicture(PictureHandle picture) {
  if (picture_ == picture) return;
  picture_ = std::move(picture);
  changed(Property::Picture);
}

void Image::setBorderStyle(int style) {
  if (borderStyle_ == style) return;
  borderStyle_ = style;
  changed(Property::Border);
}

// The place is the box around both ends, whichever way the line runs: (300, 100) to (100, 400)
// gives left 100, top 100, width 200, height 300. The end points are kept as well, because the box
// alone does not tell which diagonal the line follows.
Line::Line(Form& form, std::string name, int x1, int y1, int x2, int y2, int width)
    : Control(form, std::move(name), Rect{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)},
              Layer::Picture),
      x1_(x1), y1_(y1), x2_(x2), y2_(y2), width_(width) {}

}  // namespace naipera::platform
