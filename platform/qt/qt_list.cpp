/*
 * Keeps a table view and a list control in step in both directions. Changes of the control come in
 * through refreshData() and refreshSelection(), which copy the rows and then show the current row
 * and scroll position. The user's moves and scrolls go out through two signal handlers to the
 * control. Since Qt emits the same signals for both, applying_ is raised while the control's state
 * is being shown, and the handlers stay silent then.
 */
#include "platform/qt/qt_list.h"

#include <QHeaderView>
#include <QScrollBar>

#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_text.h"

namespace naipera::platform::qt {

namespace {

// Sets a flag for the time of a change that Qt must not report back.
class Applying {
 public:
  // Remembers the earlier value instead of assuming false, because uses nest: a layout that Qt
  // starts during refreshData() enters updateGeometries(), and leaving it must not lower the flag
  // for the outer change.
  explicit Applying(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~Applying() { flag_ = before_; }
  Applying(const Applying&) = delete;
  Applying& operator=(const Applying&) = delete;

 private:
  bool& flag_;
  bool before_;
};

Qt::Alignment toQtAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// A valid parent is a cell, and cells of a table have no children. The count comes from the copied
// rows, so it changes only inside refresh(), where Qt is told.
int ListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const ListRow& row = rows_[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<std::size_t>(index.column());
  // A row may have fewer cells than there are columns; the rest show as empty.
  const QString cell = column < row.cells.size() ? qs(row.cells[column]) : QString();
  switch (role) {
    case Qt::DisplayRole: return cell;
    case Qt::AccessibleTextRole:
      // The first cell says the whole row, so that a screen reader moving
      // from row to row reads each as one sentence.
      if (column == 0 && !row.spoken.empty()) return qs(row.spoken);
      return cell;
    case Qt::TextAlignmentRole:
      return column < columns_.size() ? QVariant(toQtAlignment(columns_[column].alignment)) : QVariant();
    case Qt::FontRole: {
      if (!row.bold) return {};
      // Only the weight is set, so the delegate takes family and size from the view's font.
      QFont font;
      font.setBold(true);
      return font;
    }
    case Qt::BackgroundRole:
      if (row.back) return QBrush(QColor(row.back->r, row.back->g, row.back->b));
      return {};
    case Qt::ForegroundRole:
      // A row of a fixed colour keeps its text readable on any palette.
      if (!row.back) return {};
      // The weights add up to 1000, so the limit is a brightness of 140 out of 255. Pure blue
      // gives 114 * 255 = 29070 and gets white text; yellow (255, 255, 0) gives 225930 and gets
      // black.
      return QBrush(299 * row.back->r + 587 * row.back->g + 114 * row.back->b < 140000 ? Qt::white : Qt::black);
    default: return {};
  }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const ListColumn& column = columns_[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole) return qs(column.title);
  if (role == Qt::TextAlignmentRole) return QVariant(toQtAlignment(column.alignment));
  return {};
}

bool ListModel::refresh() {
  if (list_.rows().size() != rows_.size() || list_.columns().size() != columns_.size()) {
    // The copies must change between these two calls, as views may hold indexes into the old rows
    // until the reset is announced. A reset also drops the current row, which the caller has to
    // set again.
    beginResetModel();
    rows_ = list_.rows();
    columns_ = list_.columns();
    endResetModel();
    return true;
  }
  rows_ = list_.rows();
  columns_ = list_.columns();
  const int rows = rowCount();
  const int columns = columnCount();
  // With equal counts the indexes stay valid, so announcing new contents is enough and the
  // selection survives. Without rows or columns there would be no first and last cell to name.
  if (rows > 0 && columns > 0) emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
  if (columns > 0) emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
  return false;
}

ListWidget::ListWidget(QWidget* parent, ListView& list)
    : QTableView(parent), list_(list), model_(new ListModel(list, this)) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);  // Tab leaves the list, as in a list box
  setWordWrap(false);
  setShowGrid(false);
  setFocusPolicy(Qt::StrongFocus);
  // Scrolling by item makes the scroll bar's value a row number, the unit in which it is exchanged
  // with the control's first row in view.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The default section size is kept within the minimum, so this must come first; a style's larger
  // minimum could otherwise make the rows taller than the control's row height.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(pixels(ListView::kRowHeight));
  horizontalHeader()->setFixedHeight(pixels(ListView::kHeaderHeight));
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  // setModel() creates a new selection model, so this connection can only be made after it.
  connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now) {
    if (!applying_ && !detached_) list_.userMovedTo(now.isValid() ? now.row() : -1);
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (applying_ || detached_) return;
    list_.userScrolledTo(value);
    // Takes the control's answer rather than the scroll bar's value, so later layouts restore the
    // position the control settled on.
    firstRow_ = list_.firstRowInView();
  });
  refreshData();
}

// A last column of width 0 takes the space left over; any other column of width 0 keeps the size
// the view gave it.
void ListWidget::applyColumns() {
  horizontalHeader()->setVisible(list_.hasHeader());
  const auto& columns = list_.columns();
  horizontalHeader()->setStretchLastSection(!columns.empty() && columns.back().width == 0);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].width > 0) setColumnWidth(static_cast<int>(c), pixels(columns[c].width));
  }
}

void ListWidget::refreshData() {
  {
    Applying applying(applying_);
    model_->refresh();
    applyColumns();
  }
  // Comes after the data because a reset loses the current row, and because the row to select must
  // already exist in the model.
  refreshSelection();
}

void ListWidget::refreshSelection() {
  Applying applying(applying_);
  const int row = list_.currentRow();
  if (row < 0) {
    selectionModel()->clear();
  } else if (currentIndex().row() != row || !selectionModel()->isRowSelected(row, {})) {
    // Column 0 becomes the current cell because that is where data() offers the row's spoken
    // sentence. A row already current and selected is left alone.
    selectionModel()->setCurrentIndex(model_->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  firstRow_ = list_.firstRowInView();
  // Brings the scroll bar's range up to the new row count first, since setValue() clamps to the
  // range: going from 10 rows to 100, row 50 would be out of reach. Setting the value last also
  // undoes any scrolling that the change of current row caused.
  QTableView::updateGeometries();
  verticalScrollBar()->setValue(firstRow_);
}

QModelIndex ListWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // Home and End go to the first and last rows, as in a list box, not to the
  // first and last cells of the row.
  if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
  return QTableView::moveCursor(action, modifiers);
}

void ListWidget::updateGeometries() {
  // Qt lays the view out again when it likes (shown, resized); the model's
  // scrolling stays.
  Applying applying(applying_);
  QTableView::updateGeometries();
  // Uses the remembered row instead of asking the control, which may be gone by the time Qt lays
  // out a detached widget.
  verticalScrollBar()->setValue(firstRow_);
}

}  // namespace naipera::platform::qt
