#pragma once
// A window's announcements to a screen reader: words said with no change of
// focus (the cards marked by "Consejo", a refused draw). Qt 6.8 and later send
// them as an announcement event, which the AT-SPI bridge passes on as such;
// older Qt has no such event, so a notification element of no size is shown
// anew for each, which screen readers speak as it appears.

#include <QString>
#include <optional>

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;
class QWidget;

namespace naipera::platform::qt {

enum class AnnouncementPath { AnnouncementEvent, NotificationElement };

// The path of the Qt this program was built with.
AnnouncementPath announcementPath();

class Announcer {
 public:
  // Announces on behalf of `client`, the window's central widget.
  explicit Announcer(QWidget* client);
  void announce(const QString& text);

 private:
  QWidget* client_;
  QWidget* element_ = nullptr;  // the notification element, on the older path only
};

// The accessible of the notification element, for the program's accessible
// factory; null for any other object.
QAccessibleInterface* announcementAccessible(QObject* object);

// The words that an accessibility event announces, on either path; nothing
// when the event is not an announcement.
std::optional<QString> announcedBy(QAccessibleEvent* event);

}  // namespace naipera::platform::qt
