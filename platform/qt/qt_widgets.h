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

 private:
  Line& line_;
};

class TextFieldWidget : public QLineEdit {
 public:
  TextFieldWidget(QWidget* parent, TextField& field);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  TextField& field_;
};

class LabelWidget : public QLabel {
 public:
  LabelWidget(QWidget* parent, Label& label);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Label& label_;
};

// The key code and shift state of a key event, as the forms' key handlers take them.
int keyCodeOf(int qtKey);
int shiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace naipera::platform::qt
