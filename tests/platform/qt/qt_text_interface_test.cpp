// The text that a screen reader asks of a field, piece by piece: characters,
// words, sentences and lines at, before and after any offset, answered at once
// whatever the offset (Qt's own answer never returns for a word at the end of
// a field, or at offset -1), and read-only fields read whole.

#include <QAccessible>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/atspi_text_requests.h"
#include "platform/qt/field_accessible.h"
#include "platform/qt/qt_widgets.h"
#include "platform/qt/text_segments.h"
#include "qt_table_fixture.h"

namespace naipera {
namespace {

using platform::qt::SegmentSide;
using platform::qt::textSegment;

const QString kHand = QStringLiteral("Tienes un par de:  12's");

struct SegmentCase {
  const char* what;
  QString text;
  int offset;
  QAccessible::TextBoundaryType boundary;
  SegmentSide side;
  QString piece;
  int start, end;
};

TEST(TextSegments, PiecesAtBeforeAndAfterAnOffset) {
  using B = QAccessible::TextBoundaryType;
  const B kChar = QAccessible::CharBoundary, kWord = QAccessible::WordBoundary;
  const B kSentence = QAccessible::SentenceBoundary, kLine = QAccessible::LineBoundary;
  const SegmentCase cases[] = {
      {"word at the end of the credit", "100", 3, kWord, SegmentSide::At, "100", 0, 3},
      {"word at -1", "100", -1, kWord, SegmentSide::At, "", -1, -1},
      {"character at the end", "100", 3, kChar, SegmentSide::At, "", 3, 3},
      {"character before the end", "100", 3, kChar, SegmentSide::Before, "0", 2, 3},
      {"character after the end", "100", 3, kChar, SegmentSide::After, "", -1, -1},
      {"character before the start", "100", 0, kChar, SegmentSide::Before, "", -1, -1},
      {"past the end", "100", 4, kChar, SegmentSide::At, "", -1, -1},
      {"far past the end", "100", 1000, kWord, SegmentSide::After, "", -1, -1},
      {"negative", "100", -7, kLine, SegmentSide::Before, "", -1, -1},
      {"first word with its space", kHand, 0, kWord, SegmentSide::At, "Tienes ", 0, 7},
      {"word with its marks and spaces", kHand, 17, kWord, SegmentSide::At, "de:  ", 14, 19},
      {"word with an apostrophe", kHand, 21, kWord, SegmentSide::At, "12's", 19, 23},
      {"last word at the end", kHand, 23, kWord, SegmentSide::At, "12's", 19, 23},
      {"word before the last", kHand, 23, kWord, SegmentSide::Before, "de:  ", 14, 19},
      {"word after", kHand, 14, kWord, SegmentSide::After, "12's", 19, 23},
      {"nothing after the last word", kHand, 20, kWord, SegmentSide::After, "", -1, -1},
      {"spaces before the first word", "  hola", 1, kWord, SegmentSide::At, "  ", 0, 2},
      {"accented word", "Reina de corazón", 12, kWord, SegmentSide::At, "corazón", 9, 16},
      {"sentence", "Uno. Dos! Tres", 6, kSentence, SegmentSide::At, "Dos! ", 5, 10},
      {"sentence after", "Uno. Dos! Tres", 0, kSentence, SegmentSide::After, "Dos! ", 5, 10},
      {"a dot without a space ends nothing", "1.5 y 2", 4, kSentence, SegmentSide::At, "1.5 y 2", 0, 7},
      {"a line of one line", kHand, 23, kLine, SegmentSide::At, kHand, 0, 23},
      {"first line with its feed", "a\nbc", 0, kLine, SegmentSide::At, "a\n", 0, 2},
      {"last line at the end", "a\nbc", 4, kLine, SegmentSide::At, "bc", 2, 4},
      {"line before", "a\nbc", 3, kLine, SegmentSide::Before, "a\n", 0, 2},
      {"empty line after a last feed", "a\n", 2, kLine, SegmentSide::At, "", 2, 2},
      {"paragraph", "a\nbc", 1, QAccessible::ParagraphBoundary, SegmentSide::At, "a\n", 0, 2},
      {"no boundary", kHand, 5, QAccessible::NoBoundary, SegmentSide::At, kHand, 0, 23},
      {"empty text", "", 0, kWord, SegmentSide::At, "", 0, 0},
      {"empty text, past the end", "", 1, kWord, SegmentSide::At, "", -1, -1},
      {"a character outside the first plane", QString::fromUtf8("a\xF0\x9F\x82\xA1" "b"), 2, kChar, SegmentSide::At,
       QString::fromUtf8("\xF0\x9F\x82\xA1"), 1, 3},
      {"after it", QString::fromUtf8("a\xF0\x9F\x82\xA1" "b"), 1, kChar, SegmentSide::After, "b", 3, 4},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto piece = textSegment(c.text, c.offset, c.boundary, c.side);
    EXPECT_EQ(piece.text, c.piece);
    EXPECT_EQ(piece.start, c.start);
    EXPECT_EQ(piece.end, c.end);
  }
}

// Whatever is asked, the answer is a piece of the text where it says it is,
// the piece at an offset holds that offset, and the pieces one after another
// make up the whole text.
TEST(TextSegments, EveryAnswerIsAPieceOfTheTextAndThePiecesTileIt) {
  const QString texts[] = {"", "1", "100", kHand, " x ", "Uno. Dos!  Tres?", "a\n\nb\n", "¿Qué?  ¡Sí!",
                           QString::fromUtf8("\xF0\x9F\x82\xA1\xF0\x9F\x82\xB1 ok")};
  const QAccessible::TextBoundaryType boundaries[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                      QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                                      QAccessible::LineBoundary, QAccessible::NoBoundary};
  for (const QString& text : texts) {
    const int length = static_cast<int>(text.size());
    for (auto boundary : boundaries) {
      SCOPED_TRACE(text.toStdString() + " / boundary " + std::to_string(boundary));
      for (int offset = -3; offset <= length + 3; ++offset) {
        for (auto side : {SegmentSide::Before, SegmentSide::At, SegmentSide::After}) {
          const auto piece = textSegment(text, offset, boundary, side);
          if (piece.start == -1) {
            EXPECT_EQ(piece.end, -1);
            EXPECT_TRUE(piece.text.isEmpty());
            continue;
          }
          ASSERT_LE(0, piece.start) << offset;
          ASSERT_LE(piece.start, piece.end) << offset;
          ASSERT_LE(piece.end, length) << offset;
          EXPECT_EQ(piece.text, text.mid(piece.start, piece.end - piece.start)) << offset;
          if (side == SegmentSide::At && offset < length) {
            EXPECT_TRUE(piece.start <= offset && offset < piece.end) << offset;
          }
        }
      }
      QString tiled;
      for (int at = 0; at < length;) {
        const auto piece = textSegment(text, at, boundary, SegmentSide::At);
        ASSERT_GT(piece.end, at);
        EXPECT_EQ(textSegment(text, at, boundary, SegmentSide::After).start, piece.end < length ? piece.end : -1);
        tiled += piece.text;
        at = piece.end;
      }
      EXPECT_EQ(tiled, text);
    }
  }
}

struct QtFieldText : test::QtTableFixture {
  void SetUp() override { open({}); }

  static QAccessibleInterface* accessibleOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
};

// Every field of the table, shown or hidden, read-only or not, answers every
// piece request at every offset with a piece of what it shows.
TEST_F(QtFieldText, EveryFieldAnswersEveryRequest) {
  table().controlsForTests().PlayerHand.setText(kHand.toStdString());
  int fields = 0;
  for (platform::Control* control : table().controls()) {
    // A concealed field is not there for a screen reader at all.
    if (!dynamic_cast<platform::TextField*>(control) || control->concealed()) continue;
    auto* edit = qobject_cast<QLineEdit*>(backend.widgetOf(*control));
    ASSERT_NE(edit, nullptr) << control->name();
    QAccessibleInterface* field = accessibleOf(edit);
    ASSERT_NE(field, nullptr);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr) << control->name();
    ++fields;
    const QString shown = edit->displayText();
    const int length = static_cast<int>(shown.size());
    EXPECT_EQ(text->characterCount(), length) << control->name();
    for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                          QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
      for (int offset = -3; offset <= length + 3; ++offset) {
        for (int side = 0; side < 3; ++side) {
          int start = 0, end = 0;
          const QString piece = side == 0   ? text->textBeforeOffset(offset, boundary, &start, &end)
                                : side == 1 ? text->textAtOffset(offset, boundary, &start, &end)
                                            : text->textAfterOffset(offset, boundary, &start, &end);
          if (start >= 0) {
            EXPECT_EQ(piece, shown.mid(start, end - start)) << control->name() << " at " << offset;
          } else {
            EXPECT_TRUE(piece.isEmpty());
          }
        }
      }
    }
  }
  EXPECT_GE(fields, 2) << "the credit and the hand at least";
}

// A read-only field reads whole: as its value, as its text from 0 to the end
// (or to -1), and as the selection that Tab gives it.
TEST_F(QtFieldText, ReadOnlyFieldsReadWhole) {
  table().controlsForTests().PlayerHand.setText(kHand.toStdString());
  for (platform::TextField* control :
       {&table().controlsForTests().PlayerMoney, &table().controlsForTests().PlayerHand}) {
    SCOPED_TRACE(control->name());
    auto* edit = qobject_cast<QLineEdit*>(backend.widgetOf(*control));
    ASSERT_NE(edit, nullptr);
    QAccessibleInterface* field = accessibleOf(edit);
    QAccessibleTextInterface* text = field->textInterface();
    const QString whole = QString::fromStdString(control->text());
    const int length = static_cast<int>(whole.size());
    EXPECT_TRUE(field->state().readOnly);
    EXPECT_FALSE(field->state().editable);
    EXPECT_EQ(field->text(QAccessible::Value), whole);
    EXPECT_EQ(text->text(0, length), whole);
    EXPECT_EQ(text->text(0, -1), whole);
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(length, QAccessible::LineBoundary, &start, &end), whole);
    edit->selectAll();
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, length);
    EXPECT_EQ(text->text(start, end), whole);
    // An edit through accessibility leaves a read-only field alone.
    field->editableTextInterface()->replaceText(0, length, "5");
    EXPECT_EQ(control->text(), whole.toStdString());
  }
}

// An edit through accessibility reaches the model as typing does. (The one
// editable field of the table is concealed, so its text interface is made here.)
TEST_F(QtFieldText, EditsOfAnEditableFieldReachTheModel) {
  platform::TextField& counter = table().controlsForTests().Easter;
  auto* edit = dynamic_cast<platform::qt::TextFieldWidget*>(backend.widgetOf(counter));
  ASSERT_NE(edit, nullptr);
  ASSERT_FALSE(edit->isReadOnly());
  platform::qt::FieldAccessible accessible(edit);
  QAccessibleInterface* field = &accessible;
  field->editableTextInterface()->replaceText(0, -1, "ab");
  EXPECT_EQ(counter.text(), "ab");
  field->editableTextInterface()->insertText(1, "x");
  EXPECT_EQ(counter.text(), "axb");
  field->editableTextInterface()->deleteText(0, 1);
  EXPECT_EQ(counter.text(), "xb");
  EXPECT_EQ(field->textInterface()->text(0, -1), "xb");
}

// GetStringAtOffset, which Qt 6.4's bridge does not know, is answered by the
// field's own text interface: each granularity (character, word, sentence,
// line, paragraph) is a piece that holds the offset.
TEST_F(QtFieldText, StringAtOffsetComesFromTheTextInterface) {
  table().controlsForTests().PlayerHand.setText(kHand.toStdString());
  QAccessibleTextInterface* text =
      accessibleOf(backend.widgetOf(table().controlsForTests().PlayerHand))->textInterface();
  ASSERT_NE(text, nullptr);
  struct Case {
    unsigned granularity;
    int offset;
    QString piece;
    int start, end;
  };
  const Case cases[] = {
      {0, 7, "u", 7, 8},       {1, 7, "un ", 7, 10},      {1, 23, "12's", 19, 23}, {2, 3, kHand, 0, 23},
      {3, 3, kHand, 0, 23},    {4, 3, kHand, 0, 23},      {1, -1, "", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("granularity " + std::to_string(c.granularity) + " at " + std::to_string(c.offset));
    const auto answer = platform::qt::stringAtOffset(*text, c.offset, c.granularity);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text, c.piece);
    EXPECT_EQ(answer->start, c.start);
    EXPECT_EQ(answer->end, c.end);
  }
  EXPECT_FALSE(platform::qt::stringAtOffset(*text, 3, 5).has_value()) << "no granularity 5";
}

// With no bridge on the bus (no accessibility bus here), the object cannot
// take its place and says so once, in its logging category, however often it
// is asked to.
TEST(TextRequestsBridge, SaysOnceWhenItCannotStandInFrontOfTheBridge) {
  static QStringList said;
  said.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (QLatin1String(context.category) == QLatin1String(platform::qt::lcTextRequests().categoryName())) said << text;
  });
  EXPECT_FALSE(platform::qt::placeInFrontOfBridge());
  EXPECT_FALSE(platform::qt::placeInFrontOfBridge());
  qInstallMessageHandler(previous);
  EXPECT_FALSE(platform::qt::standsInFrontOfBridge());
  ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
  EXPECT_TRUE(said[0].contains("a11y")) << said[0].toStdString();
}

}  // namespace
}  // namespace naipera
