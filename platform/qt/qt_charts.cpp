/*
 * Paints a two-series bar chart and a line chart from chart models held by reference, so a model
 * must outlive its widget's refreshes and paints. A data change is followed by refresh(), which
 * rewrites the spoken description and schedules a repaint; the constructors call it once for the
 * first state. Painting keeps no layout between calls: each paintEvent measures the texts with the
 * current font, reads the model again and places everything from the widget's present size.
 */
#include "platform/qt/qt_charts.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace naipera::platform::qt {

namespace {

const QColor kFirstColour(20, 60, 160);
const QColor kSecondColour(235, 150, 40);
const QColor kPlotBack(255, 255, 255);
const QColor kGrid(200, 200, 200);

// A focusable chart: the keyboard reaches it and a screen reader reads it.
void makeReadable(QWidget* widget) {
  // StrongFocus takes the focus by Tab as well as by a click.
  widget->setFocusPolicy(Qt::StrongFocus);
  widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// A pen is centred on the outline it follows, so the inset of 1 puts the outer edge of this 2-wide
// pen on the widget's border; without it half the frame would be clipped.
void drawFocus(QPainter& painter, const QWidget& widget) {
  if (!widget.hasFocus()) return;
  painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(widget.rect()).adjusted(1, 1, -1, -1));
}

// Rounds to a whole number and never switches to an exponent, so 1234567.4 reads "1234567".
QString numberText(double value) {
  return QString::number(value, 'f', 0);
}

}  // namespace

BarChartWidget::BarChartWidget(QWidget* parent, BarChart& chart) : QWidget(parent), chart_(chart) {
  makeReadable(this);
  refresh();
}

// Makes one clause per row, so a chart without rows gets an empty description.
void BarChartWidget::refresh() {
  QStringList lines;
  for (const BarRow& row : chart_.rows()) {
    // All five texts go into one arg() call, which fills the places in a single pass; a label that
    // itself contains "%2" is therefore not filled in again, as chained calls would do.
    lines << QStringLiteral("%1: %2 %3, %4 %5")
                 .arg(qs(row.label), qs(row.firstText), qs(chart_.firstName()), qs(row.secondText), qs(chart_.secondName()));
  }
  setAccessibleDescription(lines.join(QStringLiteral("; ")));
  update();
}

void BarChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), kPlotBack);
  const QFontMetrics metrics(font());
  const int line = metrics.height();
  const int margin = 6;

  // Legend: a swatch and the name of each series.
  int x = margin;
  // Each turn moves x past what it drew. With a line height of 16 the swatch is 12 wide and 8
  // high, the name starts 16 after the swatch's left edge, and the next swatch follows 32 after
  // the name. Drawing text at a point places its baseline there, hence the ascent.
  for (const auto& [colour, name] : {std::pair{kFirstColour, chart_.firstName()}, std::pair{kSecondColour, chart_.secondName()}}) {
    painter.fillRect(QRect(x, margin + line / 4, line / 2 + 4, line / 2), colour);
    x += line / 2 + 8;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QPoint(x, margin + metrics.ascent()), qs(name));
    x += metrics.horizontalAdvance(qs(name)) + 2 * line;
  }

  const auto& rows = chart_.rows();
  // The legend stands even without data; going on would divide the row height by zero rows.
  if (rows.empty()) return;
  int labelWidth = 0;
  int textWidth = 0;
  // The widest label and the widest value text set the columns to the left and right of the bars,
  // so that all bars start at the same x.
  for (const BarRow& row : rows) {
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(qs(row.label)));
    textWidth = std::max({textWidth, metrics.horizontalAdvance(qs(row.firstText)), metrics.horizontalAdvance(qs(row.secondText))});
  }
  double top = 0;
  // Both series share one scale, so their bars can be compared with each other. When no value is
  // positive all bars have length zero, and 1 just keeps the divisor positive.
  for (const BarRow& row : rows) top = std::max({top, row.first, row.second});
  if (top <= 0) top = 1;

  const double areaTop = margin + line + margin;
  // For a height of 200, a line height of 16 and four rows, the rows start at 28 and get (200 - 28
  // - 6) / 4 = 41.5 each; a bar then gets (41.5 - 5) / 2 = 18.25.
  const double rowHeight = (height() - areaTop - margin) / static_cast<double>(rows.size());
  const double barLeft = margin + labelWidth + margin;
  // Leaves room for a value text after the longest bar: its text box ends 2 pixels inside the
  // right edge. In a very narrow widget the bars keep a span of 10 and the texts may run out of
  // view.
  const double barSpan = std::max(10.0, width() - barLeft - textWidth - 2.0 * margin);
  const double barHeight = std::max(2.0, (rowHeight - 5) / 2);
  QFont small = font();
  small.setPointSizeF(font().pointSizeF() * 0.8);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BarRow& row = rows[i];
    const double y = areaTop + rowHeight * static_cast<double>(i);
    painter.setPen(kGrid);
    painter.drawLine(QPointF(barLeft, y + rowHeight - 1), QPointF(width() - margin, y + rowHeight - 1));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(margin, y, labelWidth, rowHeight), Qt::AlignVCenter | Qt::AlignLeft, qs(row.label));
    const double values[2] = {row.first, row.second};
    const QColor colours[2] = {kFirstColour, kSecondColour};
    const QString texts[2] = {qs(row.firstText), qs(row.secondText)};
    for (int b = 0; b < 2; ++b) {
      // The second bar starts one barHeight below the first, and each is filled one pixel short of
      // that, which leaves a thin gap between them.
      const double barY = y + 1 + b * barHeight;
      // Even a tiny share shows as a sliver, so that "came" differs from "never".
      const double length = values[b] > 0 ? std::max(1.5, barSpan * values[b] / top) : 0.0;
      painter.fillRect(QRectF(barLeft, barY, length, barHeight - 1), colours[b]);
      painter.setPen(palette().color(QPalette::WindowText));
      painter.setFont(small);
      painter.drawText(QRectF(barLeft + length + 4, barY, textWidth + margin, barHeight), Qt::AlignVCenter | Qt::AlignLeft, texts[b]);
      // The next row's label is drawn with the painter's current font, so the full size has to
      // come back here.
      painter.setFont(font());
    }
  }
  drawFocus(painter, *this);
}

LineChartWidget::LineChartWidget(QWidget* parent, LineChart& chart) : QWidget(parent), chart_(chart) {
  makeReadable(this);
  refresh();
}

// The first point is the starting value, so 11 points are described as 10 units. The empty case is
// kept apart because size() - 1 would wrap round and there would be no last point to read.
void LineChartWidget::refresh() {
  const auto& points = chart_.points();
  if (points.empty()) {
    setAccessibleDescription({});
  } else {
    const auto [low, high] = std::minmax_element(points.begin(), points.end());
    setAccessibleDescription(QStringLiteral("%1 %2; de %3 a %4; al final %5")
                                 .arg(points.size() - 1)
                                 .arg(qs(chart_.unit()), numberText(*low), numberText(*high), numberText(points.back())));
  }
  update();
}

void LineChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), kPlotBack);
  const QFontMetrics metrics(font());
  const auto& points = chart_.points();
  const int margin = 6;
  // The scale spans the values with a little room, at least ten credits.
  double low = 0;
  double high = 1;
  if (!points.empty()) {
    const auto [lo, hi] = std::minmax_element(points.begin(), points.end());
    // At least 5 is added on each side, so a flat line still gets a range: values all at 100 give
    // 95 to 105. Values from 0 to 1000 give -50 to 1050. The range is thus never zero, which the
    // division in at() relies on.
    const double room = std::max(5.0, (*hi - *lo) * 0.05);
    low = std::floor(*lo - room);
    high = std::ceil(*hi + room);
  }
  const QString highText = numberText(high);
  const QString lowText = numberText(low);
  const int axisWidth = std::max(metrics.horizontalAdvance(highText), metrics.horizontalAdvance(lowText)) + margin;
  // The top edge lies half a line lower than the margin because the upper scale text is centred on
  // it, and a full line stays free below for the count. For a height of 200 and a line height of
  // 16 the plot runs from 14 to 178.
  const QRectF plot(margin + axisWidth, margin + metrics.height() / 2.0, width() - 2.0 * margin - axisWidth,
                    height() - 2.0 * margin - 1.5 * metrics.height());

  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRectF(margin, plot.top() - metrics.height() / 2.0, axisWidth - 4, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, highText);
  painter.drawText(QRectF(margin, plot.bottom() - metrics.height() / 2.0, axisWidth - 4, metrics.height()),
                   Qt::AlignRight | Qt::AlignVCenter, lowText);
  const QString count = points.size() > 1 ? QString::number(points.size() - 1) + QLatin1Char(' ') + qs(chart_.unit()) : QString();
  painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), metrics.height()), Qt::AlignRight | Qt::AlignTop, count);
  painter.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), metrics.height()), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("0"));
  painter.setPen(QPen(kGrid, 1));
  painter.drawRect(plot);

  if (!points.empty()) {
    // Spreads the points evenly from the left edge to the right; a single point sits at the left.
    // Qt's y grows downwards, so the value's share of the range is subtracted from the bottom: 100
    // on a scale of 95 to 105 lands halfway up.
    auto at = [&](std::size_t i) {
      const double fx = points.size() > 1 ? static_cast<double>(i) / static_cast<double>(points.size() - 1) : 0.0;
      return QPointF(plot.left() + fx * plot.width(), plot.bottom() - (points[i] - low) / (high - low) * plot.height());
    };
    QPainterPath path(at(0));
    for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(at(i));
    painter.setPen(QPen(kFirstColour, 2));
    // With a brush set, drawPath would also fill the area the line encloses; the brush returns
    // only for the dot that marks the last point.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setBrush(kFirstColour);
    painter.drawEllipse(at(points.size() - 1), 2.5, 2.5);
  }
  drawFocus(painter, *this);
}

}  // namespace naipera::platform::qt
