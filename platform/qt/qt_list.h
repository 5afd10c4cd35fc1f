#pragma once
// The list control as Qt's table view over a model that reads the control's
// rows, so that the keyboard, the wheel and screen readers (a table of rows,
// the selected row, each row's sentence) work as in any Qt program.

#include <QAbstractTableModel>
#include <QTableView>

#include "platform/list_view.h"

namespace naipera::platform::qt {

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
  int rows_ = 0;
  int columns_ = 0;
};

class ListWidget : public QTableView {
 public:
  ListWidget(QWidget* parent, ListView& list);
  // The rows or columns changed.
  void refreshData();
  // The current row or the scrolling changed in the model.
  void refreshSelection();

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;

 private:
  void applyColumns();

  ListView& list_;
  ListModel* model_;
  bool applying_ = false;  // the model's state is being shown: not the user's doing
};

}  // namespace naipera::platform::qt
