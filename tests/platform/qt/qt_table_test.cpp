// The table window through real Qt widgets on the offscreen platform: a click,
// a menu shortcut, a message box, the accessible names.

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/application.h"
#include "platform/qt/qt_backend.h"
#include "qt_table_fixture.h"
#include "ui/program.h"

namespace naipera {
namespace {

struct QtTable : test::QtTableFixture {
  std::vector<std::string> calls;

  void SetUp() override {
    ui::TableServices services;
    services.startMusic = [this] { calls.push_back("music start"); };
    services.stopMusic = [this] { calls.push_back("music stop"); };
    open(services);
  }
  QPushButton* button(const QString& text, int nth = 0) {
    int seen = 0;
    for (auto* b : window()->findChildren<QPushButton*>()) {
      if (b->text() == text && b->isVisible() && seen++ == nth) return b;
    }
    return nullptr;
  }
  QLineEdit* credit() {
    for (auto* e : window()->findChildren<QLineEdit*>()) {
      if (e->accessibleName() == "Crédito") return e;
    }
    return nullptr;
  }
};

TEST_F(QtTable, ClickingBetAndDealShowsNamedCards) {
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(window()->windowTitle(), "Naipera");
  QPushButton* bet = button("3");
  ASSERT_NE(bet, nullptr);
  QTest::mouseClick(bet, Qt::LeftButton);
  ASSERT_NE(credit(), nullptr);
  EXPECT_EQ(credit()->text(), "97");
  EXPECT_FALSE(bet->isEnabled());
  QTest::mouseClick(button("Repartir"), Qt::LeftButton);
  auto& table = program->Form1.get();
  int named = 0;
  for (auto* w : window()->findChildren<QWidget*>()) {
    if (w->isVisible() && !qobject_cast<QPushButton*>(w) && w->accessibleName().contains(" de ")) ++named;
  }
  EXPECT_EQ(named, 5) << "the five shown cards tell their names";
  EXPECT_TRUE(table.controlsForTests().cmd3.enabled());
}

// A window belongs to its form, not to its name: another form named like the
// table, never loaded, has no window, and asking for one is an error.
TEST_F(QtTable, AFormThatIsNotLoadedHasNoWindow) {
  platform::Form twin(app, "Form1");
  EXPECT_THROW(backend.windowOf(twin), std::invalid_argument);
  EXPECT_EQ(backend.windowOf(table())->objectName(), "Form1");
}

TEST_F(QtTable, F2StartsANewGame) {
  QTest::mouseClick(button("5"), Qt::LeftButton);
  EXPECT_EQ(credit()->text(), "95");
  window()->activateWindow();
  QTest::keyClick(window(), Qt::Key_F2);
  EXPECT_EQ(credit()->text(), "100");
  EXPECT_EQ(calls, (std::vector<std::string>{"music start", "music start"}));
}

TEST_F(QtTable, TheIdleTableSetsNoTimerUntilTheGestureCounterIsTyped) {
  // The gesture watcher ticks once, finds nothing to do and sleeps.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.timerWakePending(); }, 1000));
  EXPECT_TRUE(app.timers().asleep(table().timersForTests().EasterTimer));
  // Text typed into the hidden counter field wakes it; its next tick opens the dialog.
  auto* counter = qobject_cast<QLineEdit*>(backend.widgetOf(table().controlsForTests().Easter));
  ASSERT_NE(counter, nullptr);
  QTest::keyClicks(counter, "2");
  EXPECT_TRUE(backend.timerWakePending());
  EXPECT_TRUE(QTest::qWaitFor([&] { return program->EasterForm.visible(); }, 1000));
}

TEST_F(QtTable, CtrlXClosesTheTableAndEndsTheProgram) {
  QTest::keyClick(window(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(app.ended());
  EXPECT_EQ(calls, (std::vector<std::string>{"music start", "music stop"}));
}

TEST_F(QtTable, FiveMarksShowAModalMessageBox) {
  QTest::mouseClick(button("1"), Qt::LeftButton);
  QTest::mouseClick(button("Repartir"), Qt::LeftButton);
  auto& table = program->Form1.get();
  for (int i = 1; i <= 5; ++i) table.controlsForTests().Change(i).click();
  // The box is read and closed from inside its own event loop, and checked
  // after it: whatever modal window comes up is closed, so a failure cannot
  // leave the loop waiting.
  bool sawBox = false;
  QString seenText, seenTitle;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      sawBox = true;
      seenText = box->text();
      seenTitle = box->windowTitle();
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->done(QDialog::Accepted);
    } else {
      modal->close();
    }
  });
  closer.start(10);
  table.controlsForTests().cmd3.click();
  closer.stop();
  ASSERT_TRUE(sawBox);
  EXPECT_EQ(seenText, "Sólo 4 cartas por juego");
  EXPECT_EQ(seenTitle, "Naipera");
  EXPECT_TRUE(table.timersForTests().Timer1.enabled());
}

}  // namespace
}  // namespace naipera
