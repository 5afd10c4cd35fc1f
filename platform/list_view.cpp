/*
 * Keeps the rows, the current row and the first row in view of a list consistent with one another,
 * and signals changes through changed(). Selection moves from the program, from keys and from the
 * view meet in moveCurrent(), which also scrolls the row into view. Scroll positions pass through
 * clampFirst() before they are stored.
 */
#include "platform/list_view.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/form.h"

namespace naipera::platform {

ListView::ListView(Form& form, std::string name, Rect place) : Control(form, std::move(name), place, Layer::Widget) {}

void ListView::setColumns(std::vector<ListColumn> columns) {
  if (columns_ == columns) return;
  columns_ = std::move(columns);
  changed(Property::Data);
}

bool ListView::hasHeader() const {
  return columns_.size() > 1 || (columns_.size() == 1 && !columns_.front().title.empty());
}

void ListView::setRows(std::vector<ListRow> rows) {
  if (rows_ != rows) {
    rows_ = std::move(rows);
    changed(Property::Data);
  }
  // The current row keeps its number, not its content: row 7 becomes 4 when only five rows remain,
  // and -1 stays -1.
  const int current = rows_.empty() ? -1 : std::min(current_, rowCount() - 1);
  const int first = clampFirst(first_);
  if (current != current_ || first != first_) {
    current_ = current;
    first_ = first;
    changed(Property::Selection);
  }
}

int ListView::rowsInView() const {
  // With a header, a height of 1830 gives (1830 - 480) / 270 = 5 rows; a control too low for one
  // row still counts 1, so paging always moves.
  return std::max(1, (place().height - (hasHeader() ? kHeaderHeight : 0)) / kRowHeight);
}

// Ten rows with four in view allow 0 to 6; a list that fits whole stays at 0.
int ListView::clampFirst(int first) const { return std::clamp(first, 0, std::max(0, rowCount() - rowsInView())); }

void ListView::scrollTo(int first) {
  first = clampFirst(first);
  if (first == first_) return;
  first_ = first;
  changed(Property::Selection);
}

void ListView::setCurrentRow(int row) { moveCurrent(row, false); }

void ListView::moveCurrent(int row, bool byUser) {
  row = rows_.empty() ? -1 : std::clamp(row, -1, rowCount() - 1);
  int first = first_;
  if (row >= 0 && row < first) first = row;
  // Scrolls just far enough to make the row the last one in view: row 9 with four in view gives 6.
  if (row >= 0 && row >= first + rowsInView()) first = row - rowsInView() + 1;
  first = clampFirst(first);
  const bool moved = row != current_;
  if (!moved && first == first_) return;
  current_ = row;
  first_ = first;
  // A user's move raises no change here because the view has already made it; pressKey() has no
  // such view and raises its own.
  if (!byUser) changed(Property::Selection);
  if (moved && byUser && onCurrentRowChanged) onCurrentRowChanged();
}

void ListView::pressKey(ListKey key) {
  form().app().dispatchInput([this, key] {
    if (rows_.empty() || !enabled() || !visible()) return;
    const int page = rowsInView();
    const int from = std::max(current_, 0);
    int to = from;
    switch (key) {
      // With no current row, Up and Down both pick the first row.
      case ListKey::Up: to = current_ < 0 ? 0 : from - 1; break;
      case ListKey::Down: to = current_ < 0 ? 0 : from + 1; break;
      case ListKey::PageUp: to = from - page; break;
      case ListKey::PageDown: to = from + page; break;
      case ListKey::Home: to = 0; break;
      case ListKey::End: to = rowCount() - 1; break;
    }
    moveCurrent(std::clamp(to, 0, rowCount() - 1), true);
    // Pressed here rather than in a view: the view follows.
    changed(Property::Selection);
  });
}

void ListView::turnWheel(int notches) {
  form().app().dispatchInput([this, notches] {
    if (enabled() && visible()) scrollTo(first_ + notches * kWheelRows);
  });
}

void ListView::userMovedTo(int row) { moveCurrent(row, true); }

// No change is signalled, since the view reporting this already shows the position.
void ListView::userScrolledTo(int first) { first_ = clampFirst(first); }

}  // namespace naipera::platform
