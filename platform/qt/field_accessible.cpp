/*
 * Presents a one-line field to a screen reader as text to read, select and edit. Reading goes
 * through content(), the displayed text, so a masked password is read as its mask. Requests for
 * the text before, at or after an offset share segment(), which leaves the cutting to textSegment.
 * Edits end in replaceText, which turns away a read-only or disabled field and passes the rest to
 * typeReplacement. characterPlace works out positions in the widget's coordinates, and
 * characterRect and offsetAtPoint convert to and from the screen.
 */
#include "platform/qt/field_accessible.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/qt/qt_widgets.h"

namespace naipera::platform::qt {

namespace {

// QLineEdit's own margins around its text inside the contents rectangle.
constexpr int kHorizontalMargin = 2;

}  // namespace

FieldAccessible::FieldAccessible(TextFieldWidget* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

TextFieldWidget* FieldAccessible::field() const { return static_cast<TextFieldWidget*>(widget()); }

QString FieldAccessible::content() const { return field()->displayText(); }

// Each cast must come before the conversion to void*: the base classes lie at different addresses
// within the object, and Qt casts the pointer straight back to the interface it asked for.
void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString FieldAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) return content();
  return QAccessibleWidget::text(kind);
}

void FieldAccessible::setText(QAccessible::Text kind, const QString& text) {
  if (kind == QAccessible::Value) {
    replaceText(0, characterCount(), text);
    return;
  }
  QAccessibleWidget::setText(kind, text);
}

QAccessible::State FieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = field()->isReadOnly();
  state.editable = !field()->isReadOnly();
  state.selectableText = true;
  // Any echo mode but Normal counts, so a field that shows nothing at all is reported as a
  // password too.
  state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
  return state;
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // The field has at most one selection, so an index other than 0 reads as the empty range 0 to 0.
  if (selectionIndex != 0 || !field()->hasSelectedText()) return;
  *startOffset = field()->selectionStart();
  *endOffset = field()->selectionEnd();
}

int FieldAccessible::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

// As there is room for one selection, adding one replaces the one before.
void FieldAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void FieldAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) field()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  const int length = characterCount();
  // With 5 characters, a start of 2 and an end of -1 become 2 and 5, so 3 characters are selected.
  // An end before the start gives a negative length, which QLineEdit takes as a selection running
  // backwards.
  const int from = std::clamp(startOffset, 0, length);
  const int to = std::clamp(endOffset < 0 ? length : endOffset, 0, length);
  field()->setSelection(from, to - from);
}

int FieldAccessible::cursorPosition() const { return field()->cursorPosition(); }

void FieldAccessible::setCursorPosition(int position) {
  field()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

// For "naipe", 1 to 3 gives "ai", 3 to -1 gives "pe", and 4 to 2 gives an empty string.
QString FieldAccessible::text(int startOffset, int endOffset) const {
  const QString shown = content();
  const int length = static_cast<int>(shown.size());
  // An end of -1 (or past the text) reads to the end.
  const int to = endOffset < 0 || endOffset > length ? length : endOffset;
  const int from = std::clamp(startOffset, 0, length);
  return from < to ? shown.mid(from, to - from) : QString();
}

QString FieldAccessible::segment(int offset, QAccessible::TextBoundaryType boundary, SegmentSide side,
                                 int* startOffset, int* endOffset) const {
  // -2 asks about the cursor's place, as Qt's own fields take it.
  const TextSegment piece = textSegment(content(), offset == -2 ? cursorPosition() : offset, boundary, side);
  *startOffset = piece.start;
  *endOffset = piece.end;
  return piece.text;
}

QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const {
  return segment(offset, boundaryType, SegmentSide::Before, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const {
  return segment(offset, boundaryType, SegmentSide::After, startOffset, endOffset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const {
  return segment(offset, boundaryType, SegmentSide::At, startOffset, endOffset);
}

int FieldAccessible::characterCount() const { return static_cast<int>(content().size()); }

// Rebuilds the line's layout from the style, the margins and the font: the left edge of the whole
// text first, then the width of the characters before the offset. An offset outside the text gives
// a null rectangle.
QRect FieldAccessible::characterPlace(int offset) const {
  const QString shown = content();
  if (offset < 0 || offset >= shown.size()) return {};
  QStyleOptionFrame option;
  option.initFrom(field());
  // The style takes the frame's width off the edges when it computes the contents rectangle, so it
  // must be in the option, and 0 for a field without a frame.
  option.lineWidth = field()->hasFrame() ? field()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field()) : 0;
  const QRect box = field()->style()->subElementRect(QStyle::SE_LineEditContents, &option, field())
                        .marginsRemoved(field()->textMargins())
                        .adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
  const QFontMetrics metrics = field()->fontMetrics();
  const int whole = metrics.horizontalAdvance(shown);
  int left = box.left();
  // Turns the alignment into real left or right for the layout direction. QRect::right() is the
  // last pixel inside, hence the + 1 below: a box from 10 with width 100 has right() 109, and a
  // text 30 wide starts at 80.
  const Qt::Alignment align = QStyle::visualAlignment(field()->layoutDirection(), field()->alignment());
  if (align & Qt::AlignRight) left = box.right() + 1 - whole;
  if (align & Qt::AlignHCenter) left = box.left() + (box.width() - whole) / 2;
  const int x = left + metrics.horizontalAdvance(shown.left(offset));
  const int width = metrics.horizontalAdvance(shown.mid(offset, 1));
  const int top = box.top() + (box.height() - metrics.height()) / 2;
  return {x, top, width, metrics.height()};
}

QRect FieldAccessible::characterRect(int offset) const {
  const QRect place = characterPlace(offset);
  // Null means that the offset was out of range. A character of no width still has the font's
  // height, so it is not taken for null.
  return place.isNull() ? QRect() : QRect(field()->mapToGlobal(place.topLeft()), place.size());
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const {
  const QPoint local = field()->mapFromGlobal(point);
  const int length = characterCount();
  for (int i = 0; i < length; ++i) {
    const QRect place = characterPlace(i);
    // A character of no width, such as a combining mark, counts as one pixel wide so that it can
    // be hit. The field's whole height counts, so a point above or below the letters still finds
    // one.
    if (local.x() >= place.left() && local.x() < place.left() + std::max(place.width(), 1) &&
        local.y() >= 0 && local.y() < field()->height()) {
      return i;
    }
  }
  return -1;
}

void FieldAccessible::scrollToSubstring(int startIndex, int) {
  // The field scrolls to show its cursor.
  setCursorPosition(startIndex);
}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // One run of plain text: no attributes of its own anywhere.
  const int length = characterCount();
  if (offset == -2) offset = cursorPosition();
  // An offset equal to the length is accepted, since the cursor stands there when it is after the
  // last character.
  if (offset < 0 || offset > length) {
    *startOffset = *endOffset = -1;
  } else {
    *startOffset = 0;
    *endOffset = length;
  }
  return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

// The range is empty, so nothing is removed.
void FieldAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  if (field()->isReadOnly() || !field()->isEnabled()) return;
  // The range is held to the stored text, which is what an edit changes; the reading methods
  // measure the displayed text.
  const int length = static_cast<int>(field()->text().size());
  const int from = std::clamp(startOffset, 0, length);
  // The lower limit is the start, so a reversed range becomes empty: with 5 characters, 3 to 1
  // becomes 3 to 3, a plain insertion, while 2 to -1 becomes 2 to 5.
  const int to = std::clamp(endOffset < 0 ? length : endOffset, from, length);
  field()->typeReplacement(from, to, text);
}

}  // namespace naipera::platform::qt
