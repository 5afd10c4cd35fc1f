#pragma once
// Qt's bridge to the accessibility bus answers an assistive program's text
// requests through each object's QAccessibleTextInterface, the one place where
// the program's text is cut into pieces. Qt 6.4's bridge does not know
// GetStringAtOffset (AT-SPI 2.41 and later, which Orca asks first); where it
// does not, an object put in front of the bridge answers that request from the
// same interface and passes everything else on to the bridge.

#include <QAccessible>
#include <QLoggingCategory>
#include <QString>
#include <optional>

namespace naipera::platform::qt {

Q_DECLARE_LOGGING_CATEGORY(lcTextRequests)

// Whether this Qt's bridge needs the object in front of it.
bool bridgeNeedsStringAtOffset();

// Puts the object in front of the bridge once the bridge is on the bus, now
// or when a screen reader turns accessibility on later; nothing where the
// bridge needs no help. Safe to call more than once.
void answerTextRequestsOnBus();

// One attempt to take the place in front of the bridge's object tree, which
// Qt's bridge keeps on its connection "a11y" under /org/a11y/atspi/accessible,
// an object path for each QAccessible::Id. True once it is there; false where
// that tree is not found, said once through lcTextRequests.
bool placeInFrontOfBridge();

// Whether the object stands in front of the bridge now.
bool standsInFrontOfBridge();

// GetStringAtOffset's answer: the character, word, sentence, line or
// paragraph (granularity 0 to 4) at an offset, from the text interface.
struct StringAtOffset {
  QString text;
  int start = -1;
  int end = -1;
};
std::optional<StringAtOffset> stringAtOffset(QAccessibleTextInterface& text, int offset, unsigned granularity);

}  // namespace naipera::platform::qt
