#include "platform/qt/atspi_text_requests.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>
#include <iterator>

#include "platform/qt/text_segments.h"

namespace naipera::platform::qt {

namespace {

// Where Qt's bridge keeps the program's objects, on its connection to the accessibility bus.
const QString kBusName = QStringLiteral("a11y");
const QString kObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");
const QString kTextInterface = QStringLiteral("org.a11y.atspi.Text");

bool boundaryOf(const PieceRequest& request, QAccessible::TextBoundaryType* boundary) {
  if (request.member == QLatin1String("GetStringAtOffset")) {
    // Granularities: character, word, sentence, line, paragraph.
    static constexpr QAccessible::TextBoundaryType kinds[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                              QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                                              QAccessible::ParagraphBoundary};
    if (request.kind >= std::size(kinds)) return false;
    *boundary = kinds[request.kind];
    return true;
  }
  // Boundary types: character, word start and end, sentence start and end, line start and end.
  static constexpr QAccessible::TextBoundaryType kinds[] = {
      QAccessible::CharBoundary,     QAccessible::WordBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
      QAccessible::SentenceBoundary, QAccessible::LineBoundary, QAccessible::LineBoundary};
  if (request.kind >= std::size(kinds)) return false;
  *boundary = kinds[request.kind];
  return true;
}

QAccessibleInterface* objectAt(const QString& path) {
  const QString id = path.section(QLatin1Char('/'), -1);
  if (id == QLatin1String("root")) return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
  bool ok = false;
  const QAccessible::Id number = id.toUInt(&ok);
  return ok ? QAccessible::accessibleInterface(number) : nullptr;
}

// Answers the piece requests itself and passes everything else on to Qt's bridge.
class TextRequestsObject : public QDBusVirtualObject {
 public:
  TextRequestsObject(QDBusVirtualObject* bridge, QObject* parent) : QDBusVirtualObject(parent), bridge_(bridge) {}
  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QDBusVirtualObject* bridge_;
};

void takeOverBridge() {
  QDBusConnection bus(kBusName);
  if (!bus.isConnected()) return;
  auto* registered = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kObjectsPath));
  if (!registered || dynamic_cast<TextRequestsObject*>(registered)) return;
  bus.unregisterObject(kObjectsPath, QDBusConnection::UnregisterTree);
  auto* ours = new TextRequestsObject(registered, registered);
  if (!bus.registerVirtualObject(kObjectsPath, ours, QDBusConnection::SubPath)) {
    delete ours;
    bus.registerVirtualObject(kObjectsPath, registered, QDBusConnection::SubPath);
  }
}

// The bridge goes on the bus right after it turns accessibility on.
class BridgeWatcher : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    if (active) QTimer::singleShot(0, QCoreApplication::instance(), takeOverBridge);
  }
};

}  // namespace

bool answerPieceRequest(const QString& text, const PieceRequest& request, QString* piece, int* start, int* end) {
  QAccessible::TextBoundaryType boundary{};
  if (!boundaryOf(request, &boundary)) return false;
  SegmentSide side = SegmentSide::At;
  if (request.member == QLatin1String("GetTextBeforeOffset")) {
    side = SegmentSide::Before;
  } else if (request.member == QLatin1String("GetTextAfterOffset")) {
    side = SegmentSide::After;
  } else if (request.member != QLatin1String("GetTextAtOffset") && request.member != QLatin1String("GetStringAtOffset")) {
    return false;
  }
  const TextSegment segment = textSegment(text, request.offset, boundary, side);
  *piece = segment.text;
  *start = segment.start;
  *end = segment.end;
  return true;
}

QString TextRequestsObject::introspect(const QString& path) const {
  QString xml = bridge_->introspect(path);
  const QString textStart = QStringLiteral("<interface name=\"%1\">").arg(kTextInterface);
  xml.replace(textStart, textStart + QStringLiteral("<method name=\"GetStringAtOffset\"><arg direction=\"in\" type=\"i\" "
                                                    "name=\"offset\"/><arg direction=\"in\" type=\"u\" name=\"granularity\"/>"
                                                    "<arg direction=\"out\" type=\"s\"/><arg direction=\"out\" type=\"i\"/>"
                                                    "<arg direction=\"out\" type=\"i\"/></method>"));
  return xml;
}

bool TextRequestsObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  const QVariantList args = message.arguments();
  if (message.interface() == kTextInterface && args.size() == 2) {
    QAccessibleInterface* object = objectAt(message.path());
    QAccessibleTextInterface* text = object ? object->textInterface() : nullptr;
    const PieceRequest request{message.member(), args[0].toInt(), args[1].toUInt()};
    QString piece;
    int start = -1, end = -1;
    if (text && answerPieceRequest(text->text(0, text->characterCount()), request, &piece, &start, &end)) {
      connection.send(message.createReply(QVariantList{piece, start, end}));
      return true;
    }
  }
  return bridge_->handleMessage(message, connection);
}

void answerTextRequestsOnBus() {
  static BridgeWatcher* watcher = [] {
    auto* w = new BridgeWatcher;
    QAccessible::installActivationObserver(w);
    return w;
  }();
  (void)watcher;
  if (QAccessible::isActive()) QTimer::singleShot(0, QCoreApplication::instance(), takeOverBridge);
}

}  // namespace naipera::platform::qt
