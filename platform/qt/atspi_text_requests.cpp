/*
 * Answers the bus request GetStringAtOffset for a Qt bridge that lacks it. Once accessibility is
 * active, placeInFrontOfBridge takes the bridge's object off its path and registers a
 * StringAtOffsetObject there, which keeps a pointer to it. A message to the tree then reaches
 * handleMessage, which finds the accessible from the path, gets the piece of text from
 * stringAtOffset and replies, or hands a different request to the bridge.
 */
#include "platform/qt/atspi_text_requests.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>
#include <iterator>

namespace naipera::platform::qt {

Q_LOGGING_CATEGORY(lcTextRequests, "naipera.accessibility.text", QtInfoMsg)

namespace {

const QString kBusName = QStringLiteral("a11y");
const QString kObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kTextInterface = QStringLiteral("org.a11y.atspi.Text");
const QString kStringAtOffset = QStringLiteral("GetStringAtOffset");

// Once a run: a screen reader's every request would otherwise repeat it.
void sayCannotStand(const QString& why) {
  static bool said = false;
  if (said) return;
  said = true;
  qCInfo(lcTextRequests).noquote() << "GetStringAtOffset is left to Qt's accessibility bridge, which does not answer it:"
                                   << why;
}

// The last part of the path is either "root", meaning the application, or a decimal
// QAccessible::Id: a path ending in /27 gives the accessible with id 27. Text that is not a number
// gives null.
QAccessibleInterface* objectAt(const QString& path) {
  const QString id = path.section(QLatin1Char('/'), -1);
  if (id == QLatin1String("root")) return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
  bool ok = false;
  const QAccessible::Id number = id.toUInt(&ok);
  return ok ? QAccessible::accessibleInterface(number) : nullptr;
}

// Answers GetStringAtOffset and passes everything else on to Qt's bridge.
class StringAtOffsetObject : public QDBusVirtualObject {
 public:
  StringAtOffsetObject(QDBusVirtualObject* bridge, QObject* parent) : QDBusVirtualObject(parent), bridge_(bridge) {}
  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  // The bridge is also this object's QObject parent (see placeInFrontOfBridge), so this object is
  // deleted along with it.
  QDBusVirtualObject* bridge_;
};

QString StringAtOffsetObject::introspect(const QString& path) const {
  QString xml = bridge_->introspect(path);
  const QString textStart = QStringLiteral("<interface name=\"%1\">").arg(kTextInterface);
  // Inserted just after the opening tag of the Text interface, so that a client which introspects
  // before calling finds the method. XML without that tag comes back unchanged.
  xml.replace(textStart, textStart + QStringLiteral("<method name=\"GetStringAtOffset\"><arg direction=\"in\" type=\"i\" "
                                                    "name=\"offset\"/><arg direction=\"in\" type=\"u\" name=\"granularity\"/>"
                                                    "<arg direction=\"out\" type=\"s\"/><arg direction=\"out\" type=\"i\"/>"
                                                    "<arg direction=\"out\" type=\"i\"/></method>"));
  return xml;
}

bool StringAtOffsetObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  const QVariantList args = message.arguments();
  // A request with a different number of arguments goes to the bridge as well, so args[0] and
  // args[1] exist below.
  if (message.interface() != kTextInterface || message.member() != kStringAtOffset || args.size() != 2) {
    return bridge_->handleMessage(message, connection);
  }
  QAccessibleInterface* object = objectAt(message.path());
  if (!object) sayCannotStand(QStringLiteral("no object has the path ") + message.path());
  QAccessibleTextInterface* text = object ? object->textInterface() : nullptr;
  const auto answer = text ? stringAtOffset(*text, args[0].toInt(), args[1].toUInt()) : std::nullopt;
  if (answer) {
    connection.send(message.createReply(QVariantList{answer->text, answer->start, answer->end}));
  } else {
    // The method returns true here too, which tells QtDBus that the message is dealt with; without
    // this reply the caller would wait for its time-out.
    connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such text or granularity")));
  }
  return true;
}

// The bridge goes on the bus right after it turns accessibility on.
class BridgeWatcher : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    // The zero timer puts the attempt off until the event loop runs again, when the bridge has had
    // its turn to register.
    if (active) QTimer::singleShot(0, QCoreApplication::instance(), placeInFrontOfBridge);
  }
};

}  // namespace

bool bridgeNeedsStringAtOffset() {
  // Qt 6.8's bridge answers it itself.
  return QT_VERSION < QT_VERSION_CHECK(6, 8, 0);
}

std::optional<StringAtOffset> stringAtOffset(QAccessibleTextInterface& text, int offset, unsigned granularity) {
  // The index is the granularity number of the request, so the order must stay: 1 gives
  // WordBoundary, 4 ParagraphBoundary, and 5 is refused below.
  static constexpr QAccessible::TextBoundaryType kinds[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                            QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                                            QAccessible::ParagraphBoundary};
  if (granularity >= std::size(kinds)) return std::nullopt;
  StringAtOffset answer;
  answer.text = text.textAtOffset(offset, kinds[granularity], &answer.start, &answer.end);
  return answer;
}

bool placeInFrontOfBridge() {
  QDBusConnection bus(kBusName);
  if (!bus.isConnected()) {
    sayCannotStand(QStringLiteral("its connection \"a11y\" is not there"));
    return false;
  }
  QObject* registered = bus.objectRegisteredAt(kObjectsPath);
  // Without this check a second call would wrap our own object in another one.
  if (dynamic_cast<StringAtOffsetObject*>(registered)) return true;
  auto* bridge = qobject_cast<QDBusVirtualObject*>(registered);
  if (!bridge) {
    sayCannotStand(QStringLiteral("it keeps no object tree at ") + kObjectsPath);
    return false;
  }
  // A path holds one registered object, so the bridge must come off before ours can go on.
  bus.unregisterObject(kObjectsPath, QDBusConnection::UnregisterTree);
  auto* ours = new StringAtOffsetObject(bridge, bridge);
  if (!bus.registerVirtualObject(kObjectsPath, ours, QDBusConnection::SubPath)) {
    delete ours;
    // The bridge was taken off above, so it is registered again; otherwise the path would have
    // nobody to answer.
    bus.registerVirtualObject(kObjectsPath, bridge, QDBusConnection::SubPath);
    sayCannotStand(QStringLiteral("its object tree cannot be taken over"));
    return false;
  }
  return true;
}

bool standsInFrontOfBridge() {
  return dynamic_cast<StringAtOffsetObject*>(QDBusConnection(kBusName).objectRegisteredAt(kObjectsPath)) != nullptr;
}

void answerTextRequestsOnBus() {
  if (!bridgeNeedsStringAtOffset()) return;
  // The static makes and installs one observer however often this is called, and it is kept
  // because Qt holds on to the pointer.
  static BridgeWatcher* watcher = [] {
    auto* w = new BridgeWatcher;
    QAccessible::installActivationObserver(w);
    return w;
  }();
  (void)watcher;
  // The observer hears of changes, so accessibility that was already on before it was installed is
  // handled here.
  if (QAccessible::isActive()) QTimer::singleShot(0, QCoreApplication::instance(), placeInFrontOfBridge);
}

}  // namespace naipera::platform::qt
