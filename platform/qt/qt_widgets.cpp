/*
 * Joins the model's controls to Qt widgets: places in twips become pixel geometry, and clicks,
 * keys and typed text are passed to the control each widget points to. The image reads its control
 * again on each refresh and paint, whereas a line takes its geometry once, when it is made.
 * Controls are held by reference or pointer and are not owned here, so they must outlive the
 * events their widgets handle. Buttons and link labels share one rule for which keys press them
 * and one focus mark.
 */
#include "platform/qt/qt_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/form.h"
#include "platform/qt/qt_backend.h"

namespace naipera::platform::qt {

ImageWidget::ImageWidget(QWidget* parent, Image& image, QtBackend& backend)
    : QWidget(parent), image_(image), backend_(backend) {
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  refresh();
}

void ImageWidget::refresh() {
  const Rect& r = image_.place();
  QSize size(pixels(r.width), pixels(r.height));
  // A picture that is not stretched gives the control its own size.
  if (!image_.stretch() && image_.picture()) size = QSize(image_.picture()->width, image_.picture()->height);
  // The position comes from twips, but an unstretched picture's own size is used directly as
  // logical pixels: a 32 by 32 picture makes a 32 by 32 widget whatever size the control states.
  setGeometry(pixels(r.left), pixels(r.top), size.width(), size.height());
  // Qt tells the screen reader of every call, even one that changes nothing.
  const QString name = image_.visible() ? QString::fromStdString(image_.accessibleName()) : QString();
  // The name is empty while the image is hidden, so this also takes the name away on hiding and
  // brings it back on showing.
  if (accessibleName() != name) setAccessibleName(name);
  update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (image_.picture()) {
    // Asks for device pixels: a widget of 100 by 50 on a screen at scale 2 needs 200 by 100.
    // Drawing into rect() then fits whatever size comes back to the widget.
    const QPixmap pixmap = backend_.pixmap(image_.picture(), (QSizeF(size()) * devicePixelRatioF()).toSize());
    painter.drawPixmap(rect(), pixmap);
  }
  if (image_.borderStyle() == 1) {
    painter.setPen(QPen(Qt::black, 1));
    // An outline drawn with a 1-wide pen reaches one pixel beyond the rectangle's right and
    // bottom, so without the -1 those two sides would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// An ignored press travels on to the parent widget.
void ImageWidget::mousePressEvent(QMouseEvent* event) { event->ignore(); }

LineWidget::LineWidget(QWidget* parent, Line& line) : QWidget(parent) {
  const int w = line.width();
  const int x = pixels(std::min(line.x1(), line.x2())) - w / 2;
  const int y = pixels(std::min(line.y1(), line.y2())) - w / 2;
  setGeometry(x, y, pixels(std::abs(line.x2() - line.x1())) + w, pixels(std::abs(line.y2() - line.y1())) + w);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

ButtonWidget::ButtonWidget(QWidget* parent, Button& button) : QPushButton(parent), face_(&button) {
  // Looks face_ up at each click, so after setFace() the same connection serves the other button.
  connect(this, &QPushButton::clicked, this, [this] { face_->click(); });
}

void ButtonWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && isPressKey(*event)) {
    // A held Enter presses once: its repeats are accepted but do nothing, so they reach neither
    // QPushButton nor the parent. click() emits clicked, which leads to the model by the same path
    // as the mouse.
    if (!event->isAutoRepeat()) click();
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void ButtonWidget::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  const auto& back = face_->backColor();
  paintFocusMark(*this, back ? QColor(back->r, back->g, back->b) : palette().color(QPalette::Button));
}

TextFieldWidget::TextFieldWidget(QWidget* parent, TextField& field) : QLineEdit(parent), field_(field) {
  // textEdited is emitted for the user's edits but not for setText(), so text set by the program
  // is not reported back as typing.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { field_.typeText(text.toStdString()); });
}

// Replacing 1 to 3 of "abcd" with "XYZ" gives "aXYZd" with the cursor at 4. A result longer than
// maxLength() is refused whole, where setText() would cut it off. The model is told explicitly, as
// setText() does not emit textEdited, and last, so that anything its handler sets on the widget is
// not overwritten.
void TextFieldWidget::typeReplacement(int from, int to, const QString& text) {
  QString replaced = this->text();
  replaced.replace(from, to - from, text);
  if (replaced.size() > maxLength()) return;
  setText(replaced);
  setCursorPosition(from + static_cast<int>(text.size()));
  field_.typeText(replaced.toStdString());
}

void TextFieldWidget::keyPressEvent(QKeyEvent* event) {
  const int code = keyCodeOf(event->key());
  // The model hears of the key before QLineEdit acts on it, so its handler runs while the text is
  // still unchanged. Keys without a code are not reported but still reach the line edit.
  if (code != 0) field_.keyDown(code, shiftStateOf(event->modifiers()));
  QLineEdit::keyPressEvent(event);
}

void TextFieldWidget::focusInEvent(QFocusEvent* event) {
  if (isReadOnly() && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                       event->reason() == Qt::ShortcutFocusReason)) {
    // QLineEdit selects all its text when the focus comes for one of these reasons; the same event
    // with a neutral reason gives the focus without selecting.
    QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
    return;
  }
  QLineEdit::focusInEvent(event);
}

LabelWidget::LabelWidget(QWidget* parent, Label& label) : QLabel(parent), label_(label) {
  // The focus policy is chosen once, so onClick must be set before the widget is made for Tab to
  // reach the label.
  if (isLink()) setFocusPolicy(Qt::StrongFocus);
}

bool LabelWidget::isLink() const { return static_cast<bool>(label_.onClick); }

void LabelWidget::follow() { label_.click(); }

void LabelWidget::mousePressEvent(QMouseEvent* event) {
  // Acts on the press itself, not on the release.
  if (event->button() == Qt::LeftButton) label_.click();
  QLabel::mousePressEvent(event);
}

void LabelWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (isLink() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && isPressKey(*event)) {
    if (!event->isAutoRepeat()) label_.click();
    event->accept();
    return;
  }
  QLabel::keyPressEvent(event);
}

void LabelWidget::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (hasFocus()) paintFocusMark(*this, palette().color(QPalette::Window));
}

void paintFocusMark(QWidget& widget, const QColor& face) {
  QPainter painter(&widget);
  // A navy face (0, 0, 128) has a lightness of about 0.25 and gets white dots; a light grey one
  // gets black.
  const bool darkFace = face.lightnessF() < 0.5;
  painter.setPen(QPen(darkFace ? Qt::white : Qt::black, 2, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(widget.rect().adjusted(3, 3, -4, -4));
}

// Looks at the modifiers alone; callers test the key first. Ctrl+Enter fails here, while keypad
// Enter passes because its own modifier is masked out.
bool isPressKey(const QKeyEvent& event) { return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }

// Returns 0 for a key without a code, which callers must not pass on as a key.
int keyCodeOf(int qtKey) {
  // Letters and digits have the same codes in both worlds.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
  switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    default: break;
  }
  // The function keys are consecutive in Qt, so F5 gives 112 + 4 = 116.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
  return 0;
}

// Each modifier has its own bit, so Shift with Ctrl gives 3; other modifiers, such as the
// keypad's, are dropped.
int shiftStateOf(Qt::KeyboardModifiers modifiers) {
  int state = 0;
  if (modifiers & Qt::ShiftModifier) state |= 1;
  if (modifiers & Qt::ControlModifier) state |= 2;
  if (modifiers & Qt::AltModifier) state |= 4;
  return state;
}

}  // namespace naipera::platform::qt
