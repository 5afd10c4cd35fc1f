// What the table tells a screen reader as it changes, caught where the
// program's sieve hands Qt's accessibility events to the bridge: one event for one change the player
// can notice, and the focus going straight to where the game puts it. On the
// desktop, where Qt's bridge is on (offscreen, Qt sends no events at all).

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "platform/qt/accessibility_sieve.h"
#include "platform/qt/qt_backend.h"
#include "qt_table_fixture.h"

namespace naipera {
namespace {

struct Heard {
  QAccessible::Event type;
  QObject* object;
  QAccessible::State changed;
};

std::vector<Heard>* recording = nullptr;

void record(QAccessibleEvent* event) {
  if (recording == nullptr) return;
  QAccessible::State changed;
  if (event->type() == QAccessible::StateChanged) changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
  recording->push_back({event->type(), event->object(), changed});
}

struct QtAccessibilityEvents : test::QtTableFixture {
  std::vector<Heard> heard;

  void SetUp() override {
    // The bridge joins the accessibility bus a moment after the program
    // starts; a table shown before then sends nothing.
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000));
    platform::qt::observePassedEvents(record);
    recording = &heard;
    ui::TableServices services;
    services.clock = [] { return std::uint64_t{20240501}; };
    open(services);
    QApplication::processEvents();
    // Without a bridge listening, Qt sends nothing: every count below would be zero.
    ASSERT_TRUE(QAccessible::isActive());
    ASSERT_FALSE(heard.empty()) << "showing the table sent no event at all";
  }
  void TearDown() override {
    recording = nullptr;
    platform::qt::observePassedEvents({});
  }

  // What one step of the game sends, and where it sends the focus.
  std::vector<Heard> during(const std::function<void()>& step) {
    heard.clear();
    step();
    QApplication::processEvents();
    return heard;
  }
  static std::vector<QObject*> focused(const std::vector<Heard>& events) {
    std::vector<QObject*> objects;
    for (const Heard& e : events) {
      if (e.type == QAccessible::Focus) objects.push_back(e.object);
    }
    return objects;
  }
  static int count(const std::vector<Heard>& events, QAccessible::Event type) {
    int n = 0;
    for (const Heard& e : events) n += e.type == type ? 1 : 0;
    return n;
  }
  QObject* widget(const platform::Control& control) { return backend.widgetOf(control); }
};

// The table appears as one window: a screen reader is told the window is
// shown, not each of its controls and pictures, and nothing of what the
// controls were set to while the window was being built.
TEST_F(QtAccessibilityEvents, TheTableAppearsAsOneWindow) {
  QWidget* table = window();
  int windowShown = 0;
  for (const Heard& e : heard) {
    auto* widget = qobject_cast<QWidget*>(e.object);
    if (widget == nullptr || widget->window() != table) continue;
    if (widget == table) {
      windowShown += e.type == QAccessible::ObjectShow ? 1 : 0;
      continue;
    }
    EXPECT_NE(e.type, QAccessible::ObjectShow) << widget->objectName().toStdString() << " was told as shown";
    EXPECT_NE(e.type, QAccessible::NameChanged) << widget->objectName().toStdString() << " was named while built";
    EXPECT_NE(e.type, QAccessible::DescriptionChanged) << widget->objectName().toStdString();
  }
  EXPECT_EQ(windowShown, 1);
}

// Which of Qt's events the sieve hands to the bridge, on a small window with
// a button, a field and two pictures: a control's changes only while its
// window is shown, its "shown" not while the program shows the window, a
// hidden control's name or description unless it is cleared, a caret only in
// the focused field, any control's coming or going once its window shows, and
// always what keeps the bridge's copy of the tree right.
TEST(AccessibilitySieve, PassesWhatAPlayerCanMeet) {
  QWidget window;
  auto* button = new QPushButton(QStringLiteral("Aceptar"), &window);
  button->setAccessibleDescription(QStringLiteral("Crédito: 99"));
  auto* field = new QLineEdit(QStringLiteral("Par de ases"), &window);
  auto* other = new QLineEdit(&window);
  QPixmap dot(1, 1);
  dot.fill(Qt::black);
  auto* unnamed = new QLabel(&window);
  unnamed->setPixmap(dot);
  auto* named = new QLabel(&window);
  named->setPixmap(dot);
  named->setAccessibleName(QStringLiteral("As de picas"));
  struct Case {
    const char* what;
    QWidget* object;
    QAccessible::Event type;
    bool windowShown;
    bool beingShown;
    bool controlShown;
    bool passes;
    QWidget* focus = nullptr;
  };
  const Case cases[] = {
      {"a control renamed in a hidden window", button, QAccessible::NameChanged, false, false, true, false},
      {"a control's state in a hidden window", button, QAccessible::StateChanged, false, false, true, false},
      {"a control made in a hidden window", button, QAccessible::ObjectCreated, false, false, true, true},
      {"a hidden window's own name", &window, QAccessible::NameChanged, false, false, true, true},
      {"a control renamed in a shown window", button, QAccessible::NameChanged, true, false, true, true},
      {"a hidden control named before it shows", button, QAccessible::NameChanged, true, false, false, true},
      {"a hidden control described before it shows", button, QAccessible::DescriptionChanged, true, false, false,
       true},
      {"a hidden control's name cleared", unnamed, QAccessible::NameChanged, true, false, false, false},
      {"a hidden control's description cleared", field, QAccessible::DescriptionChanged, true, false, false, false},
      {"the caret moving in the focused field", field, QAccessible::TextCaretMoved, true, false, true, true, field},
      {"the caret moving in a field without the focus", field, QAccessible::TextCaretMoved, true, false, true, false,
       other},
      {"a hidden control's state", button, QAccessible::StateChanged, true, false, false, true},
      {"a control shown with its window", button, QAccessible::ObjectShow, true, true, true, false},
      {"the window shown", &window, QAccessible::ObjectShow, true, true, true, true},
      {"a control shown later", button, QAccessible::ObjectShow, true, false, true, true},
      {"a control hidden", button, QAccessible::ObjectHide, true, false, false, true},
      {"a picture with no name shown", unnamed, QAccessible::ObjectShow, true, false, true, true},
      {"a picture with no name hidden", unnamed, QAccessible::ObjectHide, true, false, false, true},
      {"a named picture shown", named, QAccessible::ObjectShow, true, false, true, true},
      {"a named picture hidden", named, QAccessible::ObjectHide, true, false, false, true},
  };
  for (const Case& c : cases) {
    window.setVisible(c.windowShown);
    if (c.object != &window) c.object->setVisible(c.controlShown);
    if (c.focus) {
      window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.what;
      c.focus->setFocus();
      ASSERT_TRUE(c.focus->hasFocus()) << c.what;
    }
    std::optional<platform::qt::WindowShowing> showing;
    if (c.beingShown) showing.emplace(&window);
    // Qt wants a state change and a caret move made as such (it asserts so in debug builds).
    QAccessible::State disabled;
    disabled.disabled = true;
    QAccessibleStateChangeEvent stateChange(c.object, disabled);
    QAccessibleTextCursorEvent caretMove(c.object, 0);
    const bool plain = c.type != QAccessible::StateChanged && c.type != QAccessible::TextCaretMoved;
    QAccessibleEvent others(c.object, plain ? c.type : QAccessible::NameChanged);
    QAccessibleEvent& event = c.type == QAccessible::StateChanged    ? stateChange
                              : c.type == QAccessible::TextCaretMoved ? static_cast<QAccessibleEvent&>(caretMove)
                                                                      : others;
    EXPECT_EQ(platform::qt::passesSieve(&event), c.passes) << c.what;
  }
}

// Each step of a hand moves the focus once, straight to the control the game
// gives it: it never passes "Salir", the draw button or another bet on the
// way, and it moves before the step opens or closes other controls.
TEST_F(QtAccessibilityEvents, EachStepMovesTheFocusOnceStraightToItsControl) {
  auto& t = table();
  struct Step {
    const char* name;
    std::function<void()> act;
    const platform::Control* lands;
  };
  const Step steps[] = {
      {"bet", [&] { t.controlsForTests().Bet(3).click(); }, &t.controlsForTests().cmd2},
      {"deal", [&] { t.controlsForTests().cmd2.click(); }, &t.controlsForTests().Change(1)},
      {"draw", [&] { t.controlsForTests().cmd3.click(); }, &t.controlsForTests().cmd1},
      {"next hand", [&] { t.controlsForTests().cmd1.click(); }, &t.controlsForTests().Bet(1)},
  };
  window()->activateWindow();
  // Focus events come only from the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  t.controlsForTests().Bet(3).setFocus();
  QApplication::processEvents();
  for (const Step& step : steps) {
    const auto events = during(step.act);
    const auto objects = focused(events);
    std::string path;
    for (QObject* o : objects) path += " " + o->objectName().toStdString() + "/" + o->property("text").toString().toStdString();
    ASSERT_EQ(objects.size(), 1u) << step.name << ": the focus moved through" << path;
    EXPECT_EQ(objects.front(), widget(*step.lands)) << step.name;
    // A screen reader takes events in turn: the focus comes before the
    // other controls open or close in the same step.
    for (const Heard& e : events) {
      if (e.type == QAccessible::Focus) break;
      if (e.type == QAccessible::StateChanged && e.changed.disabled && e.object != objects.front()) {
        ADD_FAILURE() << step.name << ": " << e.object->objectName().toStdString() << " "
                      << e.object->property("text").toString().toStdString() << " changed before the focus";
      }
    }
  }
}

// A card's mark is one button whose checked state changes: marking and
// unmarking send one state change each, on the same object, with no focus
// event and no name said again; the blue and plain buttons are one widget.
TEST_F(QtAccessibilityEvents, AMarkIsOneCheckedChangeOfOneButton) {
  auto& t = table();
  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  QApplication::processEvents();
  ASSERT_EQ(widget(t.controlsForTests().Change(2)), widget(t.controlsForTests().NewChange(2)));
  QObject* button = widget(t.controlsForTests().Change(2));
  t.controlsForTests().Change(2).setFocus();
  QApplication::processEvents();
  for (const auto& [what, press] :
       std::vector<std::pair<const char*, platform::Button*>>{{"mark", &t.controlsForTests().Change(2)},
                                                              {"unmark", &t.controlsForTests().NewChange(2)},
                                                              {"mark again", &t.controlsForTests().Change(2)}}) {
    platform::Button* pressed = press;  // clang 14 cannot capture a structured binding
    const auto events = during([&] { pressed->click(); });
    ASSERT_EQ(events.size(), 1u) << what;
    EXPECT_EQ(events.front().type, QAccessible::StateChanged) << what;
    EXPECT_TRUE(events.front().changed.checked) << what;
    EXPECT_EQ(events.front().object, button) << what;
  }
  EXPECT_TRUE(button->property("checked").toBool());
  EXPECT_TRUE(static_cast<QWidget*>(button)->hasFocus()) << "the focus stays on the card's button";
}

// Showing the table names what a player meets once: nothing is renamed to
// the name it already has, whether a picture, a button or a field.
TEST_F(QtAccessibilityEvents, NothingIsRenamedToTheNameItHas) {
  auto& t = table();
  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  QApplication::processEvents();
  const auto events = during([&] {
    for (int i = 1; i <= 5; ++i)
      t.controlsForTests().Player(i).setAccessibleName(t.controlsForTests().Player(i).accessibleName());
    t.controlsForTests().cmd1.setAccessibleDescription(t.controlsForTests().cmd1.accessibleDescription());
    t.controlsForTests().Change(1).setAccessibleName(t.controlsForTests().Change(1).accessibleName());
  });
  EXPECT_EQ(count(events, QAccessible::NameChanged), 0);
  EXPECT_EQ(count(events, QAccessible::DescriptionChanged), 0);
}

// "Consejo" leaves alone the marks it agrees with: only the cards whose mark
// changes send an event, and none sends two.
TEST_F(QtAccessibilityEvents, AdviceChangesOnlyTheMarksItDisagreesWith) {
  auto& t = table();
  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  t.controlsForTests().menu.Advice.click();
  QApplication::processEvents();
  const auto again = during([&] { t.controlsForTests().menu.Advice.click(); });
  EXPECT_EQ(count(again, QAccessible::StateChanged), 0) << "the same advice changes no mark";
}

// A read-only field reached by Tab is not selected, so that a screen reader
// reads it once and has no selection to speak of when the focus leaves.
TEST_F(QtAccessibilityEvents, ReadOnlyFieldsReachedByTabAreNotSelected) {
  auto* credit = static_cast<QLineEdit*>(backend.widgetOf(table().controlsForTests().PlayerMoney));
  ASSERT_TRUE(credit->isReadOnly());
  window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  credit->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(credit->hasFocus());
  EXPECT_FALSE(credit->hasSelectedText());
}

// Escape and Enter, wherever the focus is in "Estadísticas", press "Aceptar";
// the splash, which has no title, is named as the game.
TEST_F(QtAccessibilityEvents, EscapeAndEnterPressTheWindowsButtons) {
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    program->showWindow(ui::TableWindow::frmStats);
    QApplication::processEvents();
    ASSERT_TRUE(program->frmStats.visible());
    QWidget* stats = backend.windowOf(program->frmStats.get());
    auto* field = backend.widgetOf(program->frmStats->txtHands);
    field->setFocus();
    QTest::keyClick(field, static_cast<Qt::Key>(key));
    QApplication::processEvents();
    EXPECT_FALSE(program->frmStats.exists()) << "key " << key;
    (void)stats;
  }
  QAccessibleInterface* ok = nullptr;
  program->showWindow(ui::TableWindow::frmStats);
  ok = QAccessible::queryAccessibleInterface(backend.widgetOf(program->frmStats->cmdClose));
  EXPECT_TRUE(ok->state().defaultButton);
  program->frmStats.unload();

  program->Form4.show();
  QAccessibleInterface* splash = QAccessible::queryAccessibleInterface(backend.windowOf(program->Form4.get()));
  EXPECT_EQ(splash->text(QAccessible::Name), "Naipera");
  program->Form4.unload();
}

}  // namespace
}  // namespace naipera
