// Window states that the window system may ask of the program's windows.

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "qt_table_fixture.h"

namespace naipera::test {
namespace {

using QtWindowState = QtTableFixture;

TEST_F(QtWindowState, TheFixedSizeTableGoesBackFromMaximisedToItsSize) {
  open({});
  QWidget* table = window();
  ASSERT_NE(table, nullptr);
  const QSize size = table->size();
  // As Qt's own decorations on Wayland do for their maximise button.
  table->windowHandle()->setWindowStates(Qt::WindowMaximized);
  QApplication::processEvents();
  EXPECT_FALSE(table->isMaximized());
  EXPECT_EQ(table->size(), size);
  // Minimising, which the table offers, stays as asked.
  table->windowHandle()->setWindowStates(Qt::WindowMinimized);
  QApplication::processEvents();
  EXPECT_TRUE(table->isMinimized());
}

}  // namespace
}  // namespace naipera::test
