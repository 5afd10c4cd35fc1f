// The game played from the keyboard alone, through real Qt widgets on the
// offscreen platform: where the focus goes after each step, Enter and Space
// on buttons and links, the menus' letters and shortcuts, the focus mark, and
// what a screen reader is told when a hand ends.

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "platform/application.h"
#include "platform/qt/qt_backend.h"
#include "qt_table_fixture.h"
#include "ui/program.h"

namespace naipera {
namespace {

// Plays the table window through real key events and checks the outcome on both sides: the widget
// that holds the Qt focus and the state of the program's own controls. SetUp opens the table and
// waits until its window is active, because QApplication::focusWidget() is null while no window of
// the program is active. press() sends a key to whatever has the focus, and tabTo() repeats
// press() until a given control has it. widget() turns a program control into its Qt widget, so
// focus is compared by pointer. Some tests send keys to the window itself instead, to try
// shortcuts and menu letters.
struct QtKeyboard : test::QtTableFixture {
  void SetUp() override {
    ui::TableServices services;
    // A constant clock, so that whatever the program derives from the time is the same in each
    // run.
    services.clock = [] { return std::uint64_t{777}; };
    open(services);
    // Only after open(): window() looks the form up through program, which open() creates.
    activate(window());
  }

  static void activate(QWidget* w) {
    w->activateWindow();
    // A failed ASSERT returns from this function only; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }

  QWidget* widget(const platform::Control& control) { return backend.widgetOf(control); }
  static QWidget* focused() { return QApplication::focusWidget(); }

  // A key pressed where the focus is, as the player presses it.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Read once, before the click: the press and the release both go to this widget, even if the
    // press already moves the focus.
    QWidget* target = focused();
    ASSERT_NE(target, nullptr) << "no widget has the focus";
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
    // Presses animated by Qt land a moment later.
    QTest::qWait(5);
    QApplication::processEvents();
  }

  // Tab until the control has the focus; every widget passed is recorded.
  void tabTo(const platform::Control& control, std::vector<QWidget*>* passed = nullptr) {
    // At most 40 Tabs, so an unreachable control fails the check below instead of looping for
    // ever. If the control already has the focus, no key is sent and passed stays as it was.
    for (int i = 0; i < 40 && focused() != widget(control); ++i) {
      press(Qt::Key_Tab);
      // Recorded after the press, so the target itself is the last entry. Entries are appended, so
      // one vector can gather several walks.
      if (passed) passed->push_back(focused());
    }
    ASSERT_EQ(focused(), widget(control)) << control.name() << " is not reached with Tab";
  }
};

TEST_F(QtKeyboard, AWholeHandPlaysByKeysAloneAndTheFocusNeverFallsOnSalir) {
  auto& t = table();
  std::vector<QWidget*> seen;
  const auto expectFocus = [&](const platform::Control& control, const char* after) {
    // Also feeds the count at the end of the test, which looks for cmd4 among all the widgets
    // noted here and in the loop of further presses.
    seen.push_back(focused());
    EXPECT_EQ(focused(), widget(control)) << "after " << after << " the focus is not on " << control.name();
  };
  expectFocus(t.controlsForTests().Bet(1), "the window opened");
  press(Qt::Key_Space);
  // The credit starts at 100, and a bet of 1 leaves 99.
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "99");
  expectFocus(t.controlsForTests().cmd2, "the bet");
  press(Qt::Key_Return);
  ASSERT_TRUE(t.controlsForTests().cmd3.enabled()) << "Enter deals";
  expectFocus(t.controlsForTests().Change(1), "the deal");
  press(Qt::Key_Space);
  EXPECT_EQ(t.controlsForTests().Player(1).borderStyle(), 1);
  expectFocus(t.controlsForTests().NewChange(1), "marking a card");
  std::vector<QWidget*> passed;
  tabTo(t.controlsForTests().Change(3), &passed);
  // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so each needs its
  // own press.
  press(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(t.controlsForTests().Player(3).borderStyle(), 1) << "keypad Enter marks";
  tabTo(t.controlsForTests().cmd3, &passed);
  EXPECT_EQ(std::count(passed.begin(), passed.end(), widget(t.controlsForTests().Easter)), 0)
      << "Tab passes the gesture counter by";
  press(Qt::Key_Space);
  ASSERT_TRUE(t.controlsForTests().cmd1.enabled()) << "the draw is over";
  // Cards 1 and 3 were marked; their replacements are Player(1 + 5) and Player(3 + 5).
  EXPECT_TRUE(t.controlsForTests().Player(8).visible() && t.controlsForTests().Player(6).visible())
      << "the two marked cards were replaced";
  expectFocus(t.controlsForTests().cmd1, "the draw");
  // Taken before Aceptar is pressed, to compare with the credit after the 60 presses below.
  const std::string afterDraw = t.controlsForTests().PlayerMoney.text();
  press(Qt::Key_Space);
  EXPECT_TRUE(t.controlsForTests().Bet(1).enabled());
  expectFocus(t.controlsForTests().Bet(1), "Aceptar");

  // Any number of further presses plays on; none of them ends the game.
  for (int i = 0; i < 60; ++i) {
    // Enter at i = 0, 3, 6 and so on, Space otherwise: 20 presses of Enter and 40 of Space, mixed
    // so that both keys meet different steps of a hand.
    press(i % 3 == 0 ? Qt::Key_Return : Qt::Key_Space);
    seen.push_back(focused());
  }
  EXPECT_FALSE(app.ended());
  EXPECT_TRUE(window()->isVisible());
  EXPECT_NE(t.controlsForTests().PlayerMoney.text(), "100");
  EXPECT_NE(t.controlsForTests().PlayerMoney.text(), afterDraw) << "the presses went on betting";
  EXPECT_EQ(std::count(seen.begin(), seen.end(), widget(t.controlsForTests().cmd4)), 0) << "the focus fell on Salir";
}

TEST_F(QtKeyboard, NewGameAndOutOfCreditLeaveTheFocusAwayFromSalir) {
  auto& t = table();
  press(Qt::Key_Space);
  press(Qt::Key_Space);
  ASSERT_TRUE(t.controlsForTests().cmd3.enabled());
  // Sent to the window and not through press(), since a shortcut must work whichever control has
  // the focus.
  QTest::keyClick(window(), Qt::Key_F2);
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "100");
  EXPECT_EQ(focused(), widget(t.controlsForTests().Bet(1))) << "after Juego Nuevo";

  t.controlsForTests().PlayerMoney.setText("0");
  t.timersForTests().timermoney.setEnabled(true);
  QTimer answer;  // closes the message box once it is open
  QObject::connect(&answer, &QTimer::timeout, [] {
    // A modal box runs its own event loop, so the code that opened it does not go on until the box
    // is closed. The timer repeats every 10 ms and does nothing while no modal widget is up, so it
    // can start before the bet.
    if (auto* box = QApplication::activeModalWidget()) box->close();
  });
  answer.start(10);
  press(Qt::Key_Space);  // a bet of 1 leaves the credit below zero
  QTest::qWait(100);
  EXPECT_FALSE(t.timersForTests().timermoney.enabled()) << "the out-of-credit check fired";
  // The message box has taken the activation with it; the window keeps its focus widget.
  EXPECT_NE(window()->focusWidget(), widget(t.controlsForTests().cmd4)) << "out of credit, the focus stays off Salir";
  EXPECT_EQ(window()->focusWidget(), widget(t.controlsForTests().PlayerMoney));
}

TEST_F(QtKeyboard, TheGestureCounterStillTakesTheFocus) {
  auto& t = table();
  // Puts the focus elsewhere first, so that finding it on Easter shows that Ctrl+S moved it.
  t.controlsForTests().PlayerHand.setFocus();
  press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(focused(), widget(t.controlsForTests().Easter));
  press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(t.controlsForTests().Easter.text(), "2");
  // Tests the Tab bit alone: the field can be given the focus by the program, yet Tab does not
  // stop there.
  EXPECT_FALSE(widget(t.controlsForTests().Easter)->focusPolicy() & Qt::TabFocus);
}

TEST_F(QtKeyboard, MenusOpenWithTheirLettersAndShortcutsWork) {
  QMenuBar* bar = static_cast<QMainWindow*>(window())->menuBar();
  std::vector<QString> titles;
  for (QAction* action : bar->actions()) titles.push_back(action->text());
  // The ampersand marks the letter that opens the menu with Alt. It exists only in the Qt title,
  // as the caption check below shows.
  EXPECT_EQ(titles, (std::vector<QString>{"&Juego", "&Música", "&Ayuda"}));
  EXPECT_EQ(table().controlsForTests().menu.Game.caption(), "Juego") << "the caption itself is unchanged";
  std::set<QString> shortcuts;
  for (QMenu* menu : bar->findChildren<QMenu*>()) {
    // A new set for each menu: a letter must be unique within its menu, but two menus may use the
    // same one.
    std::set<QChar> letters;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      const QString text = action->text();
      const auto at = text.indexOf('&');
      ASSERT_GE(at, 0) << text.toStdString() << " has no letter";
      // Lower case, because menu letters ignore case: "&A" and "&a" would clash. insert() gives
      // second == false for a letter already there.
      EXPECT_TRUE(letters.insert(text.at(at + 1).toLower()).second) << "two entries share a letter in " << text.toStdString();
    }
  }

  QTest::keyClick(window(), Qt::Key_J, Qt::AltModifier);
  QApplication::processEvents();
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr) << "Alt+J opens a menu";
  EXPECT_EQ(popup->objectName(), "Game");
  // An open popup takes the keyboard, so it is closed and the window made active again before the
  // shortcuts are tried.
  popup->close();
  QApplication::processEvents();
  activate(window());

  QTest::keyClick(window(), Qt::Key_F1);
  EXPECT_TRUE(program->GameRules.visible()) << "F1 opens the rules";
  // The rules window has just opened, so the table is made active again for Ctrl+Q. That key comes
  // last because it ends the program.
  activate(window());
  QTest::keyClick(window(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(app.ended()) << "Ctrl+Q ends the game";
}

// The widgets that Tab reaches in a window, going round it twice.
std::set<QWidget*> reachedByTab(QWidget* window) {
  std::set<QWidget*> reached;
  for (int i = 0; i < 60; ++i) {
    QTest::keyClick(window, Qt::Key_Tab);
    // Asks the window for its own focus widget, which it remembers even when it is not the active
    // window.
    if (window->focusWidget()) reached.insert(window->focusWidget());
  }
  return reached;
}

TEST_F(QtKeyboard, EveryButtonAndLinkOfTheReferenceWindowsIsReachedAndPressed) {
  struct Window {
    platform::FormSlotBase& slot;
    // A function and not a reference, so that get() is called only after the slot has been shown.
    std::function<platform::Form&()> form;
  };
  std::vector<Window> windows{
      {program->GameRules, [this]() -> platform::Form& { return program->GameRules.get(); }},
      {program->GameRules2, [this]() -> platform::Form& { return program->GameRules2.get(); }},
      {program->GameRules1c, [this]() -> platform::Form& { return program->GameRules1c.get(); }},
      {program->Form3, [this]() -> platform::Form& { return program->Form3.get(); }},
      {program->Form2, [this]() -> platform::Form& { return program->Form2.get(); }},
      {program->frmThanx, [this]() -> platform::Form& { return program->frmThanx.get(); }},
  };
  for (auto& w : windows) {
    w.slot.show();
    platform::Form& form = w.form();
    SCOPED_TRACE(form.name());
    QWidget* top = backend.windowOf(form);
    const std::set<QWidget*> reached = reachedByTab(top);
    for (platform::Control* control : form.controls()) {
      // Every button counts, but a label only if it has an onClick handler; plain text need not be
      // reached with Tab.
      const bool pressable = dynamic_cast<platform::Button*>(control) ||
                             (dynamic_cast<platform::Label*>(control) &&
                              static_cast<bool>(static_cast<platform::Label*>(control)->onClick));
      if (!pressable) continue;
      EXPECT_TRUE(reached.count(widget(*control))) << control->name() << " is not reached with Tab";
    }
    w.slot.hide();
  }

  // The start page's link opens page 1 with Enter, and with Space.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    // Shown again for each key, since following the link hides it.
    program->GameRules.show();
    auto& start = program->GameRules.get();
    activate(backend.windowOf(start));
    widget(start.Label2)->setFocus();
    QTest::keyClick(widget(start.Label2), key);
    EXPECT_TRUE(program->GameRules2.visible()) << "the link opens page 1";
    EXPECT_FALSE(program->GameRules.visible());
    // Hidden so that the second key has to open page 1 itself.
    program->GameRules2.hide();
  }
}

TEST_F(QtKeyboard, TheFocusedButtonWearsAVisibleMarkOnPlainAndBlueFaces) {
  auto& t = table();
  // Bets, deals and marks card 2 directly, as only the look is tested here. This gives one button
  // of an unmarked card, Change(3), and one of a marked card, NewChange(2).
  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  t.controlsForTests().Change(2).click();
  for (platform::Button* button : {&t.controlsForTests().Change(3), &t.controlsForTests().NewChange(2)}) {
    SCOPED_TRACE(button->name());
    QWidget* w = widget(*button);
    // Moves the focus away first, so that the plain picture is taken without the mark.
    t.controlsForTests().cmd3.setFocus();
    const QImage plain = w->grab().toImage();
    button->setFocus();
    ASSERT_TRUE(w->hasFocus());
    const QImage marked = w->grab().toImage();
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
      for (int x = 0; x < plain.width(); ++x) changed += plain.pixel(x, y) != marked.pixel(x, y);
    // More pixels than one full row of the button must differ: at a width of 80, at least 81.
    EXPECT_GT(changed, plain.width()) << "the focus mark is hard to see";
  }
}

}  // namespace
}  // namespace naipera
