#pragma once
// Charts as controls: the program sets their data, and the backend draws them
// (the Qt backend paints them; the headless one keeps only the data, which
// tests read). A bar chart sets two values side by side on each row, such as
// how often something came against how often it was expected; a line chart
// follows one value from point to point.

#include <string>
#include <vector>

#include "platform/control.h"

namespace naipera::platform {

struct BarRow {
  std::string label;
  double first = 0;   // the first bar of the row
  double second = 0;  // the second bar, below it
  std::string firstText;   // what is written beside each bar, "12,3 %"
  std::string secondText;
  friend bool operator==(const BarRow&, const BarRow&) = default;
};

class BarChart : public Control {
 public:
  BarChart(Form& form, std::string name, Rect place);
  // Names of the two series, for the legend.
  const std::string& firstName() const { return firstName_; }
  const std::string& secondName() const { return secondName_; }
  void setSeriesNames(std::string first, std::string second);
  const std::vector<BarRow>& rows() const { return rows_; }
  void setRows(std::vector<BarRow> rows);

 private:
  std::string firstName_, secondName_;
  std::vector<BarRow> rows_;
};

class LineChart : public Control {
 public:
  LineChart(Form& form, std::string name, Rect place);
  const std::vector<double>& points() const { return points_; }
  void setPoints(std::vector<double> points);
  // What the horizontal axis counts, written at its end: "manos".
  const std::string& unit() const { return unit_; }
  void setUnit(std::string unit);

 private:
  std::vector<double> points_;
  std::string unit_;
};

}  // namespace naipera::platform
