#pragma once
// The widgets that stand for the model's controls.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/control.h"

namespace naipera::platform::qt {

class QtBackend;

class ImageWidget : public QWidget {
 public:
  ImageWidget(QWidget* parent, Image& image, QtBackend& backend);
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Image& image_;
  QtBackend& backend_;
};

class LineWidget : public QWidget {
 public:
  LineWidget(QWidget* parent, Line& line);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A command button. Enter and keypad Enter press it as Space does; a
// button that stands for an on/off choice shows the model's state and does
// not toggle by itself; the focused button wears a clear mark on any face.
// Two paired buttons share one widget, which stands for the one shown.
class ButtonWidget : public QPushButton {
 public:
  ButtonWidget(QWidget* parent, Button& button);
  Button& face() const { return *face_; }
  void setFace(Button& button) { face_ = &button; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void nextCheckState() override {}
  void paintEvent(QPaintEvent* event) override;

 private:
  Button* face_;
};

class TextFieldWidget : public QLineEdit {
 public:
  TextFieldWidget(QWidget* parent, TextField& field);
  // Replaces [from, to) of the text as the user's typing would, and tells the model.
  void typeReplacement(int from, int to, const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // A read-only field reached by Tab keeps its text unselected: a screen
  // reader then reads it once, and says nothing of a selection on leaving.
  void focusInEvent(QFocusEvent* event) override;

 private:
  TextField& field_;
};

// A label; one that answers clicks is a link, reached with Tab and opened
// with Enter or Space as well as with the mouse.
class LabelWidget : public QLabel {
 public:
  LabelWidget(QWidget* parent, Label& label);
  bool isLink() const;
  // Follows the link, as a click does (a screen reader's "press").
  void follow();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Label& label_;
};

// A clearly visible focus mark inside a widget's edge, in black or white,
// whichever stands out from the face colour.
void paintFocusMark(QWidget& widget, const QColor& face);

// Enter, keypad Enter or Space, with no modifier but the keypad's own.
bool isPressKey(const QKeyEvent& event);

// The key code and shift state of a key event, as the forms' key handlers take them.
int keyCodeOf(int qtKey);
int shiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace naipera::platform::qt
