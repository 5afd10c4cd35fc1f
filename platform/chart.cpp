/*
 * Stores the data of the two chart controls and reports each replacement to the form as a Data
 * change, which goes on to the view when one is loaded.
 */
#include "platform/chart.h"

namespace naipera::platform {

BarChart::BarChart(Form& form, std::string name, Rect place) : Control(form, std::move(name), place, Layer::Widget) {}

void BarChart::setSeriesNames(std::string first, std::string second) {
  firstName_ = std::move(first);
  secondName_ = std::move(second);
  changed(Property::Data);
}

void BarChart::setRows(std::vector<BarRow> rows) {
  // Equal rows, texts included, stop here, so setting the same data again notifies nobody.
  if (rows_ == rows) return;
  rows_ = std::move(rows);
  changed(Property::Data);
}

LineChart::LineChart(Form& form, std::string name, Rect place) : Control(form, std::move(name), place, Layer::Widget) {}

void LineChart::setPoints(std::vector<double> points) {
  if (points_ == points) return;
  points_ = std::move(points);
  changed(Property::Data);
}

void LineChart::setUnit(std::string unit) {
  unit_ = std::move(unit);
  changed(Property::Data);
}

}  // namespace naipera::platform
