/*
 * Says words to a screen reader along one of two paths, fixed at compile time by the Qt version.
 * On the newer path announce sends an event that carries the words. On the older one it stores
 * them as a property of a sizeless child widget and shows that widget again, and the accessible
 * made for the widget reads the property back as its name. announcedBy goes the other way, from an
 * event to its words.
 */
#include "platform/qt/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace naipera::platform::qt {

namespace {

constexpr const char* kElementName = "naiperaAnnouncer";
constexpr const char* kAnnouncement = "naiperaAnnouncement";

class NotificationAccessible : public QAccessibleWidget {
 public:
  explicit NotificationAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
  QString text(QAccessible::Text kind) const override {
    // isVisible is false under a hidden parent too, so in a window not shown the element has no
    // name.
    if (kind != QAccessible::Name || !widget()->isVisible()) return {};
    return widget()->property(kAnnouncement).toString();
  }
};

}  // namespace

AnnouncementPath announcementPath() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  return AnnouncementPath::AnnouncementEvent;
#else
  return AnnouncementPath::NotificationElement;
#endif
}

Announcer::Announcer(QWidget* client) : client_(client) {
  if (announcementPath() != AnnouncementPath::NotificationElement) return;
  element_ = new QWidget(client);
  element_->setObjectName(QLatin1String(kElementName));
  element_->setGeometry(0, 0, 0, 0);
  element_->hide();
}

void Announcer::announce(const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent event(client_, text);
  QAccessible::updateAccessibility(&event);
#else
  // Stored before the element is shown, as the show event leads its handler to read the name from
  // here.
  element_->setProperty(kAnnouncement, text);
  // Shown anew, so that it appears to the screen reader each time.
  element_->hide();
  element_->show();
#endif
}

QAccessibleInterface* announcementAccessible(QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // The object name given in the constructor ties the element to its accessible, so both places
  // must use the same constant.
  if (!widget || widget->objectName() != QLatin1String(kElementName)) return nullptr;
  return new NotificationAccessible(widget);
}

std::optional<QString> announcedBy(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  if (event->type() == QAccessible::Announcement) return static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
  if (event->type() != QAccessible::ObjectShow) return std::nullopt;
  QAccessibleInterface* element = event->accessibleInterface();
  if (!element || element->role() != QAccessible::Notification) return std::nullopt;
  return element->text(QAccessible::Name);
}

}  // namespace naipera::platform::qt
