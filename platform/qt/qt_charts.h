#pragma once
// The chart controls painted with QPainter, in logical pixels, so that they
// stay sharp on screens scaled by two. A screen reader reads their data as
// the widget's description.

#include <QWidget>

#include "platform/chart.h"

namespace naipera::platform::qt {

class BarChartWidget : public QWidget {
 public:
  BarChartWidget(QWidget* parent, BarChart& chart);
  // The data changed: repaint and describe it again.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BarChart& chart_;
};

class LineChartWidget : public QWidget {
 public:
  LineChartWidget(QWidget* parent, LineChart& chart);
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  LineChart& chart_;
};

}  // namespace naipera::platform::qt
