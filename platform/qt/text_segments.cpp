/*
 * Cuts a text into pieces that touch each other, and picks the one at, before or after an offset.
 * textSegment answers the bad offsets and the empty text first, then has pieceStarts list where
 * the pieces begin and looks them up in that sorted list. Nothing is kept between calls.
 */
#include "platform/qt/text_segments.h"

#include <algorithm>
#include <vector>

namespace naipera::platform::qt {

namespace {

bool isApostrophe(QChar c) { return c == QLatin1Char('\'') || c == QChar(0x2019); }

// An unpaired surrogate comes back as its own value; the bound on i + 1 keeps the read inside the
// text.
char32_t codePointAt(const QString& text, int i) {
  if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
    return QChar::surrogateToUcs4(text[i], text[i + 1]);
  }
  return text[i].unicode();
}

bool isLetterLike(const QString& text, int i) {
  const char32_t c = codePointAt(text, i);
  return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// Part of a word: letters, digits and marks, and an apostrophe between two of them ("12's").
bool inWord(const QString& text, int i) {
  // The low half of a pair answers as its high half does, so a word never begins or ends inside a
  // character. The recursion goes one step deep, since the unit before is a high half.
  if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()) return inWord(text, i - 1);
  if (isLetterLike(text, i)) return true;
  return isApostrophe(text[i]) && i > 0 && i + 1 < text.size() && isLetterLike(text, i - 1) &&
         isLetterLike(text, i + 1);
}

bool endsSentence(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'); }

// Where each piece begins; the first begins at 0 and the last ends at the end.
std::vector<int> pieceStarts(const QString& text, QAccessible::TextBoundaryType boundary) {
  const int length = static_cast<int>(text.size());
  std::vector<int> starts{0};
  for (int i = 1; i < length; ++i) {
    bool startsHere = false;
    switch (boundary) {
      case QAccessible::CharBoundary:
        startsHere = !(text[i].isLowSurrogate() && text[i - 1].isHighSurrogate());
        break;
      case QAccessible::WordBoundary:
        // Only the step into a word counts, so what follows a word stays with it: "12's up" has
        // starts 0 and 5.
        startsHere = inWord(text, i) && !inWord(text, i - 1);
        break;
      case QAccessible::SentenceBoundary: {
        if (text[i].isSpace() || !text[i - 1].isSpace()) break;
        // Only the first unit after a run of spaces gets here, so each run is walked back once. In
        // "Hi.  Yo" the walk from 4 stops at the '.' at 2, and a sentence starts at 5. A line feed
        // in the run also starts one, even without a full stop.
        int j = i - 1;
        while (j > 0 && text[j].isSpace()) --j;
        startsHere = endsSentence(text[j]) || text.mid(j + 1, i - j - 1).contains(QLatin1Char('\n'));
        break;
      }
      case QAccessible::LineBoundary:
      case QAccessible::ParagraphBoundary:
        startsHere = text[i - 1] == QLatin1Char('\n');
        break;
      case QAccessible::NoBoundary:
        break;
    }
    if (startsHere) starts.push_back(i);
  }
  return starts;
}

TextSegment piece(const QString& text, int start, int end) { return {text.mid(start, end - start), start, end}; }

}  // namespace

TextSegment textSegment(const QString& text, int offset, QAccessible::TextBoundaryType boundary, SegmentSide side) {
  const int length = static_cast<int>(text.size());
  if (offset < 0 || offset > length) return {};
  if (length == 0) return side == SegmentSide::At ? TextSegment{QString(), 0, 0} : TextSegment{};

  const std::vector<int> starts = pieceStarts(text, boundary);
  auto pieceAround = [&](int at) {
    // The list begins with 0 and `at` is never negative, so there is always a start before `next`.
    const auto next = std::upper_bound(starts.begin(), starts.end(), at);
    return piece(text, *(next - 1), next == starts.end() ? length : *next);
  };

  // The piece at the offset. At the very end a character, or a line after a
  // final line feed, is empty; any other piece is the last one.
  TextSegment at;
  const bool emptyAtEnd = boundary == QAccessible::CharBoundary ||
                          ((boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) &&
                           text.back() == QLatin1Char('\n'));
  if (offset == length) {
    at = emptyAtEnd ? TextSegment{QString(), length, length} : pieceAround(length - 1);
  } else {
    at = pieceAround(offset);
  }

  switch (side) {
    case SegmentSide::At: return at;
    case SegmentSide::Before: return at.start > 0 ? pieceAround(at.start - 1) : TextSegment{};
    case SegmentSide::After: return at.end < length ? pieceAround(at.end) : TextSegment{};
  }
  return {};
}

}  // namespace naipera::platform::qt
