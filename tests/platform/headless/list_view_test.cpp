// The list control's keyboard, wheel and scrolling, on the headless backend.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/list_view.h"

namespace naipera::platform {
namespace {

// Ten rows in view under a header.
constexpr int kInView = 10;

// userMoves counts the onCurrentRowChanged calls, which tells a move made by a key from one made
// by setCurrentRow: the latter leaves the count alone.
struct ListForm : Form {
  explicit ListForm(Application& app) : Form(app, "ListForm") {
    list.setColumns({{"Fila", 600, Alignment::Right}, {"Texto", 0, Alignment::Left}});
    list.onCurrentRowChanged = [this] { ++userMoves; };
  }
  // The spare 100 units are not enough for an eleventh row, so rowsInView stays at kInView.
  ListView list{*this, "list", {0, 0, 4000, ListView::kHeaderHeight + kInView * ListView::kRowHeight + 100}};
  int userMoves = 0;
};

// The first cell counts from 1 while row indexes count from 0: row 30 shows "31".
std::vector<ListRow> numberedRows(int count) {
  std::vector<ListRow> rows;
  for (int r = 0; r < count; ++r) rows.push_back({{std::to_string(r + 1), "fila"}, {}, false, std::nullopt});
  return rows;
}

// With 31 rows the last index is 30, and the furthest the list can scroll is 31 - 10 = 21 as its
// first row.
struct List : ::testing::Test {
  headless::HeadlessBackend backend;
  Application app{backend};
  FormSlot<ListForm> slot{app, [this] { return std::make_unique<ListForm>(app); }};
  List() {
    backend.attach(app);
    slot.show();
    list().setRows(numberedRows(31));
  }
  ListView& list() { return slot->list; }
};

TEST_F(List, KeysMoveTheCurrentRowAndKeepItInView) {
  ASSERT_EQ(list().rowsInView(), kInView);
  // A page is ten rows: PageDown from 0 gives 10, which becomes the bottom row, so the first is 10
  // - 10 + 1 = 1. From 25 it stops at the last row, 30. With no current row (-1), both Down and Up
  // pick row 0. Down on row 30 moves nothing, yet still scrolls that row back into view.
  const struct {
    int from;
    ListKey key;
    int current;
    int first;  // first row in view afterwards, starting from the top
  } kCases[] = {
      {-1, ListKey::Down, 0, 0},       {-1, ListKey::Up, 0, 0},         {0, ListKey::Up, 0, 0},
      {0, ListKey::Down, 1, 0},        {9, ListKey::Down, 10, 1},       {0, ListKey::PageDown, 10, 1},
      {25, ListKey::PageDown, 30, 21}, {30, ListKey::Down, 30, 21},     {3, ListKey::PageUp, 0, 0},
      {5, ListKey::End, 30, 21},       {17, ListKey::Home, 0, 0},
  };
  for (const auto& c : kCases) {
    list().scrollTo(0);
    list().setCurrentRow(c.from);
    // setCurrentRow has just scrolled its row into view, so the top must be restored for the key
    // alone to decide the final position.
    list().scrollTo(0);
    const int movesBefore = slot->userMoves;
    list().pressKey(c.key);
    EXPECT_EQ(list().currentRow(), c.current) << "from " << c.from << " key " << static_cast<int>(c.key);
    EXPECT_EQ(list().firstRowInView(), c.first) << "from " << c.from << " key " << static_cast<int>(c.key);
    EXPECT_EQ(slot->userMoves - movesBefore, c.current != c.from ? 1 : 0) << "from " << c.from;
  }
}

// One notch moves kWheelRows rows; a hundred would overshoot, and the position is held between 0
// and 21.
TEST_F(List, TheWheelScrollsWithoutMovingTheCurrentRowAndStopsAtTheEnds) {
  list().setCurrentRow(2);
  list().turnWheel(1);
  EXPECT_EQ(list().firstRowInView(), ListView::kWheelRows);
  EXPECT_EQ(list().currentRow(), 2);
  list().turnWheel(100);
  EXPECT_EQ(list().firstRowInView(), 31 - kInView);
  list().turnWheel(-100);
  EXPECT_EQ(list().firstRowInView(), 0);
  EXPECT_EQ(slot->userMoves, 0);
}

TEST_F(List, TheProgramsMovesScrollIntoViewAndNewRowsKeepACurrentRowThatExists) {
  list().setCurrentRow(25);
  EXPECT_EQ(list().firstRowInView(), 25 - kInView + 1);
  EXPECT_EQ(slot->userMoves, 0) << "the program's moves are not the user's";
  // Row 25 no longer exists among 12 rows, so the last one, 11, becomes current and the first in
  // view is 12 - 10 = 2. An empty list has no current row, which is -1.
  list().setRows(numberedRows(12));
  EXPECT_EQ(list().currentRow(), 11);
  EXPECT_EQ(list().firstRowInView(), 2);
  list().setRows({});
  EXPECT_EQ(list().currentRow(), -1);
  EXPECT_EQ(list().firstRowInView(), 0);
  list().pressKey(ListKey::Down);  // nothing to move to
  EXPECT_EQ(list().currentRow(), -1);
}

// Each block is lifted before the next is set, so each is tested alone. From row 0, a single End
// getting through would leave the current row at 30 and the first in view at 21.
TEST_F(List, ADisabledOrHiddenListTakesNoKeysAndAModalBoxBlocksThem) {
  list().setCurrentRow(0);
  list().setEnabled(false);
  list().pressKey(ListKey::End);
  list().turnWheel(2);
  list().setEnabled(true);
  list().setVisible(false);
  list().pressKey(ListKey::End);
  list().setVisible(true);
  backend.whileMessageBoxOpen = [this](const headless::MessageBoxRecord&) { list().pressKey(ListKey::End); };
  app.messageBox(nullptr, "texto", "título");
  EXPECT_EQ(list().currentRow(), 0);
  EXPECT_EQ(list().firstRowInView(), 0);
}

TEST_F(List, OneUntitledColumnHasNoHeaderAndShowsMoreRows) {
  EXPECT_TRUE(list().hasHeader());
  list().setColumns({{"", 0, Alignment::Left}});
  EXPECT_FALSE(list().hasHeader());
  EXPECT_GT(list().rowsInView(), kInView);
}

}  // namespace
}  // namespace naipera::platform
