// What an X11 desktop reads about the program's windows, straight from the X
// server: which windows have a taskbar entry, their titles, and which window
// owns the ones without an entry; and what Qt's accessibility layer hands to
// a screen reader when a hand ends.

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/qt/accessibility_sieve.h"
#include "platform/qt/announcer.h"
#include "platform/qt/atspi_text_requests.h"
#include "platform/qt/qt_backend.h"
#include "qt_table_fixture.h"
#include "ui/program.h"

namespace naipera {
namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

// Reads window properties from the X server, as a window manager or xprop does.
class XServer {
 public:
  XServer() : connection_(xcb_connect(nullptr, nullptr)) {}
  ~XServer() { xcb_disconnect(connection_); }
  bool ok() const { return xcb_connection_has_error(connection_) == 0; }

  xcb_atom_t atom(const char* name) {
    auto cookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(connection_, cookie, nullptr));
    return reply ? reply->atom : 0;
  }

  std::vector<xcb_atom_t> atoms(xcb_window_t window, const char* property) {
    auto reply = get(window, atom(property), XCB_ATOM_ATOM);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
  }

  std::string text(xcb_window_t window, const char* property, const char* type) {
    auto reply = get(window, atom(property), atom(type));
    if (!reply) return "<none>";
    const auto* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(value, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
  }

 private:
  std::unique_ptr<xcb_get_property_reply_t, FreeReply> get(xcb_window_t window, xcb_atom_t property,
                                                           xcb_atom_t type) {
    auto cookie = xcb_get_property(connection_, 0, window, property, type, 0, 4096);
    return std::unique_ptr<xcb_get_property_reply_t, FreeReply>(xcb_get_property_reply(connection_, cookie, nullptr));
  }

  xcb_connection_t* connection_;
};

struct QtDesktop : test::QtTableFixture {
  XServer x;

  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run under Xvfb";
    ASSERT_TRUE(x.ok());
    program = std::make_unique<ui::Program>(app, ui::TableServices{});
    backend.attach(app);
  }
};

TEST_F(QtDesktop, OnlyTheTableAndTheThanksWindowHaveATaskbarEntryAndTitlesAreTheCaptions) {
  struct Row {
    const char* window;
    std::function<void()> show;
    std::function<platform::Form&()> form;
    bool inTaskbar;
    const char* title;
  };
  auto& p = *program;
  const std::vector<Row> rows{
      {"splash", [&] { p.start(); }, [&]() -> platform::Form& { return p.Form4.get(); }, false, ""},
      {"table", [&] { p.Form1.show(); }, [&]() -> platform::Form& { return p.Form1.get(); }, true, "Naipera"},
      {"rules start", [&] { p.GameRules.show(); }, [&]() -> platform::Form& { return p.GameRules.get(); }, false,
       "Reglas y Ayuda"},
      {"rules page 1", [&] { p.GameRules2.show(); }, [&]() -> platform::Form& { return p.GameRules2.get(); },
       false, "Reglas y Valores de las cartas"},
      {"rules page 2", [&] { p.GameRules1a.show(); }, [&]() -> platform::Form& { return p.GameRules1a.get(); },
       false, "Reglas y Valores de las cartas"},
      {"rules page 3", [&] { p.GameRules1b.show(); }, [&]() -> platform::Form& { return p.GameRules1b.get(); },
       false, "Reglas y Valores de las cartas"},
      {"rules page 4", [&] { p.GameRules1c.show(); }, [&]() -> platform::Form& { return p.GameRules1c.get(); },
       false, "Reglas y Valores de las cartas"},
      {"pay table", [&] { p.Form3.show(); }, [&]() -> platform::Form& { return p.Form3.get(); }, false, "Ganancias"},
      {"about", [&] { p.Form2.show(); }, [&]() -> platform::Form& { return p.Form2.get(); }, false,
       "Acerca de Naipera"},
      // Its own layout gives the acknowledgements window an entry.
      {"thanks", [&] { p.frmThanx.show(); }, [&]() -> platform::Form& { return p.frmThanx.get(); }, true,
       "Agradecimientos"},
      {"cheat dialog", [&] { p.EasterForm.show(); }, [&]() -> platform::Form& { return p.EasterForm.get(); }, false,
       "Form5"},
      {"portrait", [&] { p.PortraitForm.show(); }, [&]() -> platform::Form& { return p.PortraitForm.get(); }, false,
       "Form5"},
  };
  const xcb_atom_t skipTaskbar = x.atom("_NET_WM_STATE_SKIP_TASKBAR");
  const xcb_atom_t skipPager = x.atom("_NET_WM_STATE_SKIP_PAGER");
  QWindow* table = nullptr;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.window);
    row.show();
    QApplication::processEvents();
    QWidget* window = backend.windowOf(row.form());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto states = x.atoms(id, "_NET_WM_STATE");
    const bool skipsTaskbar = std::find(states.begin(), states.end(), skipTaskbar) != states.end();
    const bool skipsPager = std::find(states.begin(), states.end(), skipPager) != states.end();
    EXPECT_EQ(skipsTaskbar, !row.inTaskbar);
    EXPECT_EQ(skipsPager, !row.inTaskbar);
    EXPECT_EQ(x.text(id, "_NET_WM_NAME", "UTF8_STRING"), row.title);
    EXPECT_EQ(x.text(id, "WM_NAME", "STRING"), row.title);
    if (std::string(row.window) == "table") table = window->windowHandle();
    // The windows without an entry belong to the table, which desktops
    // (Wayland's among them) list them with.
    if (!row.inTaskbar && table) {
      EXPECT_EQ(window->windowHandle()->transientParent(), table);
    }
  }

  // Hidden and shown again, a window keeps out of the taskbar.
  p.Form3.hide();
  p.Form3.show();
  QApplication::processEvents();
  const auto states = x.atoms(static_cast<xcb_window_t>(backend.windowOf(p.Form3.get())->winId()), "_NET_WM_STATE");
  EXPECT_NE(std::find(states.begin(), states.end(), skipTaskbar), states.end());
}

// A screen reader hears the cards drawn and the outcome of a hand where the
// focus lands when the draw is over, with no key pressed by the player. Qt's accessibility
// bridge is on; the events are taken as it would hand them to AT-SPI.
TEST_F(QtDesktop, TheOutcomeOfAHandReachesTheScreenReader) {
  // The bridge switches on once it has reached the accessibility bus.
  ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) << "Qt's accessibility bridge is off";
  struct Heard {
    QAccessible::Event type;
    QString name;
    QString description;
  };
  static std::vector<Heard> heard;
  heard.clear();
  program->Form1.show();
  auto& t = program->Form1.get();
  QWidget* window = backend.windowOf(t);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  t.controlsForTests().Change(2).click();
  platform::qt::observePassedEvents([](QAccessibleEvent* event) {
    if (QAccessibleInterface* node = event->accessibleInterface()) {
      heard.push_back({event->type(), node->text(QAccessible::Name), node->text(QAccessible::Description)});
    }
  });
  QTest::keyClick(backend.widgetOf(t.controlsForTests().cmd3), Qt::Key_Space);
  QApplication::processEvents();
  platform::qt::observePassedEvents({});
  ASSERT_TRUE(t.controlsForTests().cmd1.enabled()) << "the draw is over";
  // The second card was changed: its new card comes first.
  const QString outcome = QString::fromStdString("Cartas nuevas: " + t.controlsForTests().Player(7).accessibleName() +
                                                 ". " + t.controlsForTests().PlayerHand.text() +
                                                 ". Crédito: " + t.controlsForTests().PlayerMoney.text());
  ASSERT_FALSE(t.controlsForTests().PlayerHand.text().empty());
  bool told = false;
  for (const Heard& h : heard) {
    told = told || (h.type == QAccessible::Focus && h.name == "Aceptar" && h.description == outcome);
  }
  EXPECT_TRUE(told) << "no focus event on \"Aceptar\" carries \"" << outcome.toStdString() << "\"";
}

// What a screen reader is told with no change of focus: after "Consejo" and
// after a fifth mark is refused, which cards are marked. Qt 6.8 and later
// carry it in an announcement event, older Qt in a notification element shown
// anew (platform/qt/announcer.h); the events are taken as Qt's bridge gets them.
TEST_F(QtDesktop, ChangesWithoutAClickOnACardAreAnnounced) {
  ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) << "Qt's accessibility bridge is off";
  struct Heard {
    QAccessible::Event type;
    QString words;
  };
  static std::vector<Heard> heard;
  heard.clear();
  program->Form1.show();
  auto& t = program->Form1.get();
  QWidget* window = backend.windowOf(t);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  platform::qt::observePassedEvents([](QAccessibleEvent* event) {
    if (auto words = platform::qt::announcedBy(event)) heard.push_back({event->type(), *words});
  });
  auto last = [] { return heard.empty() ? QString() : heard.back().words; };
  auto marked = [&t] {
    QStringList names;
    for (int i = 1; i <= 5; ++i) {
      const platform::Image& face = t.controlsForTests().Player(i).visible() ? t.controlsForTests().Player(i)
                                                                             : t.controlsForTests().Player(i + 5);
      if (t.controlsForTests().NewChange(i).visible()) names << QString::fromStdString(face.accessibleName());
    }
    return names.isEmpty() ? QStringLiteral("Ninguna carta marcada") : "Marcadas: " + names.join(", ");
  };

  t.controlsForTests().menu.Advice.click();
  ASSERT_EQ(heard.size(), 1u) << "one announcement for \"Consejo\"";
  EXPECT_EQ(last(), marked());
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  EXPECT_EQ(heard.back().type, QAccessible::Announcement);
#else
  EXPECT_EQ(heard.back().type, QAccessible::ObjectShow);
#endif

  for (int i = 1; i <= 5; ++i) {
    if (t.controlsForTests().Change(i).visible()) t.controlsForTests().Change(i).click();
  }
  QTimer::singleShot(0, [] {
    if (auto* box = QApplication::activeModalWidget()) box->close();
  });
  t.controlsForTests().cmd3.click();
  QTest::qWait(50);
  platform::qt::observePassedEvents({});
  EXPECT_EQ(last(), "Ninguna carta marcada");
}

// A screen reader's GetStringAtOffset over the accessibility bus is answered
// from the field's text interface on every Qt: by the object that stands in
// front of the bridge where the bridge does not know the request (Qt 6.4),
// by Qt's bridge alone where it does (Qt 6.8).
TEST_F(QtDesktop, AScreenReaderGetsTheWordAtAnOffset) {
  ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000)) << "Qt's accessibility bridge is off";
  program->Form1.show();
  auto& t = program->Form1.get();
  t.controlsForTests().PlayerHand.setText("Tienes un par de:  12's");
  QApplication::processEvents();
  EXPECT_EQ(platform::qt::standsInFrontOfBridge(), platform::qt::bridgeNeedsStringAtOffset())
      << "Qt " << qVersion();
  QDBusConnection bus(QStringLiteral("a11y"));
  ASSERT_TRUE(bus.isConnected());
  QAccessibleInterface* hand = QAccessible::queryAccessibleInterface(backend.widgetOf(t.controlsForTests().PlayerHand));
  ASSERT_NE(hand, nullptr);
  const QString path = QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(hand));
  QDBusMessage request = QDBusMessage::createMethodCall(bus.baseService(), path, QStringLiteral("org.a11y.atspi.Text"),
                                                        QStringLiteral("GetStringAtOffset"));
  request << 8 << 1u;  // the word at offset 8: granularity 1
  QDBusPendingCall call = bus.asyncCall(request, 5000);
  ASSERT_TRUE(QTest::qWaitFor([&call] { return call.isFinished(); }, 6000));
  const QDBusMessage reply = call.reply();
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  ASSERT_EQ(reply.arguments().size(), 3);
  EXPECT_EQ(reply.arguments()[0].toString(), "un ");
  EXPECT_EQ(reply.arguments()[1].toInt(), 7);
  EXPECT_EQ(reply.arguments()[2].toInt(), 10);
}

}  // namespace
}  // namespace naipera
