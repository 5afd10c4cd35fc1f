#pragma once
// A scrolling list of rows in columns, read by the keyboard, the wheel and
// screen readers as a table: the program sets the rows and which one is
// current; the user moves the current row with the arrow keys, Page Up/Down,
// Home and End, and scrolls with the wheel. The Qt backend shows it with
// Qt's item view; the headless one moves it here, the same way.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/control.h"

namespace naipera::platform {

struct ListColumn {
  std::string title;  // the header; a list whose only column has no title shows no header
  int width = 0;      // twips; a last column of 0 takes the room left
  Alignment alignment = Alignment::Left;
  friend bool operator==(const ListColumn&, const ListColumn&) = default;
};

struct ListRow {
  std::vector<std::string> cells;  // one per column
  // The row as a screen reader says it, one sentence; the cells when empty.
  std::string spoken;
  bool bold = false;
  std::optional<Color> back;  // a row picked out from the others
  friend bool operator==(const ListRow&, const ListRow&) = default;
};

enum class ListKey { Up, Down, PageUp, PageDown, Home, End };

class ListView : public Control {
 public:
  // The height of a row, and of the header, in twips.
  static constexpr int kRowHeight = 270;
  static constexpr int kHeaderHeight = 480;  // two lines of titles
  // Rows that one notch of the wheel scrolls, as desktops set by default.
  static constexpr int kWheelRows = 3;

  ListView(Form& form, std::string name, Rect place);

  const std::vector<ListColumn>& columns() const { return columns_; }
  void setColumns(std::vector<ListColumn> columns);
  bool hasHeader() const;

  const std::vector<ListRow>& rows() const { return rows_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // New rows keep the current row's number where it still exists.
  void setRows(std::vector<ListRow> rows);

  // The current (selected) row, -1 for none; set by the program, it is
  // scrolled into view.
  int currentRow() const { return current_; }
  void setCurrentRow(int row);
  // The first row in view, and how many rows the control shows at once.
  int firstRowInView() const { return first_; }
  int rowsInView() const;
  void scrollTo(int first);

  // What the user does, in the headless backend and in tests; the Qt
  // backend's item view does the same and reports it with the two below.
  void pressKey(ListKey key);
  void turnWheel(int notches);  // positive: towards the end of the list

  // The Qt backend reports what its view did by itself.
  void userMovedTo(int row);
  void userScrolledTo(int first);

  // After the user, not the program, moved the current row.
  std::function<void()> onCurrentRowChanged;

 private:
  int clampFirst(int first) const;
  void moveCurrent(int row, bool byUser);

  std::vector<ListColumn> columns_;
  std::vector<ListRow> rows_;
  int current_ = -1;
  int first_ = 0;
};

}  // namespace naipera::platform
