#pragma once
// Where a character, word, sentence or line of a text begins and ends, for a
// screen reader that asks for the piece of text at, before or after an offset.
// Every answer is found in one pass over the text: no request, whatever its
// offset, can keep the program busy.

#include <QAccessible>
#include <QString>

namespace naipera::platform::qt {

struct TextSegment {
  QString text;
  int start = -1;
  int end = -1;
};

enum class SegmentSide { Before, At, After };

// The piece of `text` of the given kind on that side of `offset`, counted in
// UTF-16 units as Qt counts them.
//  - Characters: one character (a surrogate pair is one character).
//  - Words: a word with the spaces and marks that follow it, up to the next
//    word; what comes before the first word is a piece of its own.
//  - Sentences: up to and with the spaces after a '.', '!' or '?'.
//  - Lines and paragraphs: up to and with a line feed.
//  - No boundary: the whole text.
// At the end of the text (offset == length) a character is empty there and
// any other piece is the last one. Offsets below 0 or past the end, and pieces
// that do not exist (before the first, after the last), give an empty text
// with start and end at -1.
TextSegment textSegment(const QString& text, int offset, QAccessible::TextBoundaryType boundary, SegmentSide side);

}  // namespace naipera::platform::qt
