// The list control through Qt's table view: the keys, the wheel and the
// program's moves reach the model and back, and a screen reader finds a
// table of rows, each read as its sentence, with the selected row.

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/list_view.h"
#include "platform/qt/qt_backend.h"

namespace naipera::platform {
namespace {

// Checks that the list control and the Qt table view behind it stay in step in both directions.
// Keys and wheel events go in through the view and are read back from the ListView; calls on the
// ListView are read back from the view, its model and its accessible interface. The fixture
// attaches the backend and shows the form before it asks for the view. This constant sets the
// list's height and the expected scroll positions, so the two change together.
constexpr int kInView = 8;

struct ListForm : Form {
  explicit ListForm(Application& app) : Form(app, "ListForm") {
    setClientSize(6000, 4000);
    list.setColumns({{"Nº", 600, Alignment::Right}, {"Texto", 0, Alignment::Left}});
    list.setAccessibleName("Filas");
    std::vector<ListRow> rows;
    for (int r = 0; r < 40; ++r) {
      // In order: the cells, the sentence for a screen reader, bold, and the background colour.
      // Numbers start at 1, so r = 3 reads "4: la fila 4" and is the coloured row; r = 0 is the
      // bold one.
      rows.push_back({{std::to_string(r + 1), "fila"}, std::to_string(r + 1) + ": la fila " + std::to_string(r + 1),
                      r == 0, r == 3 ? std::optional(Color{255, 255, 160}) : std::nullopt});
    }
    list.setRows(std::move(rows));
    // Connected after setRows(), so nothing reported while filling the list is counted.
    list.onCurrentRowChanged = [this] { ++userMoves; };
  }
  // Room for the header, kInView rows and 30 units to spare. The key test first asserts that
  // exactly kInView rows fit.
  ListView list{*this, "list", {120, 120, 5000, ListView::kHeaderHeight + kInView * ListView::kRowHeight + 30}};
  TextField after{*this, "after", {120, 3600, 2000, 300}};
  int userMoves = 0;
};

struct QtList : ::testing::Test {
  // The declaration order matters: app uses backend and slot uses app, and they are destroyed in
  // reverse.
  qt::QtBackend backend{[](const Picture&) { return QPixmap(); }};
  Application app{backend};
  FormSlot<ListForm> slot{app, [this] { return std::make_unique<ListForm>(app); }};
  QAbstractItemView* view = nullptr;

  void SetUp() override {
    backend.attach(app);
    slot.show();
    view = dynamic_cast<QAbstractItemView*>(backend.widgetOf(slot->list));
    ASSERT_NE(view, nullptr);
    backend.windowOf(slot.get())->activateWindow();
    view->setFocus();
    QApplication::processEvents();
  }
  ListView& list() { return slot->list; }
  // Reads the scroll bar's value as a row number, which holds only while the view scrolls by whole
  // rows.
  int viewFirstRow() { return view->verticalScrollBar()->value(); }
};

TEST_F(QtList, TheKeysMoveTheSelectedRowInTheModel) {
  ASSERT_EQ(list().rowsInView(), kInView);
  list().setCurrentRow(0);
  const struct {
    Qt::Key key;
    // The row expected after the key, or -1 where only the general checks below apply.
    int current;
  } kSteps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_End, 39},
                {Qt::Key_Home, 0}, {Qt::Key_PageDown, -1}};
  for (const auto& step : kSteps) {
    QTest::keyClick(view, step.key);
    if (step.current >= 0) {
      EXPECT_EQ(list().currentRow(), step.current) << step.key;
    }
    EXPECT_EQ(view->currentIndex().row(), list().currentRow()) << step.key;
    EXPECT_EQ(viewFirstRow(), list().firstRowInView()) << step.key;
    // With the next check, keeps first <= current < first + rowsInView: the selected row is never
    // scrolled out of sight.
    EXPECT_GE(list().currentRow(), list().firstRowInView()) << "in view after " << step.key;
    EXPECT_LT(list().currentRow(), list().firstRowInView() + list().rowsInView()) << step.key;
  }
  EXPECT_GT(list().currentRow(), 1) << "Page Down went a page down";
  // The rows go 0, 1, 2, 1, 39, 0 and then a page down, so each of the six keys moves the
  // selection.
  EXPECT_GE(slot->userMoves, 5);
  // Tab leaves the list.
  QTest::keyClick(view, Qt::Key_Tab);
  EXPECT_TRUE(slot->after.hasFocus());
}

TEST_F(QtList, TheWheelAndTheProgramScrollTheSameList) {
  list().setCurrentRow(0);
  // An angle of -120 is one notch towards the user. The event goes to the viewport, where a Qt
  // scroll area receives its wheel events.
  QWheelEvent wheel(QPointF(20, 40), view->viewport()->mapToGlobal(QPointF(20, 40)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &wheel);
  EXPECT_GT(list().firstRowInView(), 0) << "a notch down scrolls";
  EXPECT_EQ(list().firstRowInView(), viewFirstRow());
  EXPECT_EQ(list().currentRow(), 0) << "the wheel moves no selection";
  list().setCurrentRow(30);
  EXPECT_EQ(view->currentIndex().row(), 30);
  // The list scrolls just far enough: rows 23 to 30 are in view, with row 30 last.
  EXPECT_EQ(viewFirstRow(), 30 - kInView + 1);
  list().setRows({});
  EXPECT_EQ(view->model()->rowCount(), 0);
  // An emptied list has no selected row, so the view's index must be invalid and not row 0.
  EXPECT_FALSE(view->currentIndex().isValid());
}

TEST_F(QtList, AScreenReaderFindsATableOfRowsReadAsSentences) {
  list().setCurrentRow(3);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Table);
  EXPECT_EQ(face->text(QAccessible::Name), "Filas");
  QAccessibleTableInterface* table = face->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 40);
  EXPECT_EQ(table->columnCount(), 2);
  EXPECT_EQ(table->selectedRows(), QList<int>{3});
  // The cell shows "4", but its accessible name is the whole row's sentence; the second column
  // keeps its own text.
  EXPECT_EQ(table->cellAt(3, 0)->text(QAccessible::Name), "4: la fila 4") << "the first cell says the row";
  EXPECT_EQ(table->cellAt(3, 1)->text(QAccessible::Name), "fila");
  EXPECT_EQ(table->columnDescription(1), "Texto");
  // Shown as the model says: the picked-out row in its colour, the first bold.
  const QModelIndex picked = view->model()->index(3, 1);
  EXPECT_EQ(picked.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 160));
  EXPECT_TRUE(view->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "Nº");
}

}  // namespace
}  // namespace naipera::platform
