#pragma once
// The list control as Qt's table view over a model that reads the control's
// rows, so that the keyboard, the wheel and screen readers (a table of rows,
// the selected row, each row's sentence) work as in any Qt program.

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

#include "platform/list_view.h"

namespace naipera::platform::qt {

// Keeps its own copy of the rows: Qt may still ask for them while the window
// goes, after the control itself is gone.
class ListModel : public QAbstractTableModel {
 public:
  explicit ListModel(ListView& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The control's rows or columns changed; true when their number did, and
  // the view was reset.
  bool refresh();

 private:
  ListView& list_;
  std::vector<ListColumn> columns_;
  std::vector<ListRow> rows_;
};

class ListWidget : public QTableView {
 public:
  ListWidget(QWidget* parent, ListView& list);
  // The rows or columns changed.
  void refreshData();
  // The current row or the scrolling changed in the model.
  void refreshSelection();
  // The control goes before the widget: nothing more is read from it or told to it.
  void detach() { detached_ = true; }

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;

 private:
  void applyColumns();

  ListView& list_;
  ListModel* model_;
  bool applying_ = false;  // the model's state is being shown: not the user's doing
  bool detached_ = false;
  int firstRow_ = 0;  // the control's first row in view, as last shown
};

}  // namespace naipera::platform::qt
