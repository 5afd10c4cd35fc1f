/*
 * Paints a gold coin from layered ellipses and a star, and composes many such coins into one
 * animation frame. No state passes between frames: place, turn and size come from the coin's
 * number, noise with a fixed seed and the frame number. Flying coins go down first and the heap
 * covers them.
 */
#include "assets/pictures/generator/coin_painter.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/pictures/generator/value_noise.h"

namespace naipera::assets {
namespace {

const QColor kRimDark(150, 100, 18);
const QColor kOutline(110, 72, 10);

// Ten corners, 36 degrees apart, alternate between the two radii, starting straight up because y
// grows downwards.
QPainterPath starShape(double outer, double inner) {
  QPainterPath star;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const QPointF p(r * std::cos(a), r * std::sin(a));
    if (i == 0) {
      star.moveTo(p);
    } else {
      star.lineTo(p);
    }
  }
  star.closeSubpath();
  return star;
}

double fraction(double x) { return x - std::floor(x); }

}  // namespace

void drawCoin(QPainter& painter, QPointF centre, double radius, double facing, double angleDegrees) {
  // The lower limit keeps an edge-on coin visible as a narrow ellipse.
  facing = std::clamp(facing, 0.12, 1.0);
  // A full face has no rim; at facing 0.38 and radius 12 it is about 2.4 wide.
  const double rim = radius * 0.22 * std::sqrt(1.0 - facing * facing);
  painter.save();
  painter.translate(centre);
  painter.rotate(angleDegrees);
  painter.setPen(QPen(kOutline, std::max(0.5, radius * 0.06)));

  // The rim, seen as the coin turns, is a darker copy behind the face.
  if (rim > 0.2) {
    painter.setBrush(kRimDark);
    painter.drawEllipse(QPointF(rim, 0), radius * facing, radius);
    painter.drawRect(QRectF(0, -radius, rim, 2 * radius));
    painter.setPen(Qt::NoPen);
    // Paints over the strokes that cross the band, stopping 0.4 short of top and bottom so that
    // the outline there stays.
    painter.drawRect(QRectF(0, -radius + 0.4, rim, 2 * radius - 0.8));
    painter.setPen(QPen(kOutline, std::max(0.5, radius * 0.06)));
  }

  // Scaled only now, since the rim is measured in unscaled units; everything from here on narrows
  // together.
  painter.scale(facing, 1.0);
  QRadialGradient gold(QPointF(-radius * 0.3, -radius * 0.35), radius * 1.3);
  gold.setColorAt(0.0, QColor(255, 244, 170));
  gold.setColorAt(0.45, QColor(240, 196, 60));
  gold.setColorAt(1.0, QColor(184, 128, 22));
  painter.setBrush(gold);
  painter.drawEllipse(QPointF(0, 0), radius, radius);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(176, 120, 20), std::max(0.4, radius * 0.07)));
  painter.drawEllipse(QPointF(0, 0), radius * 0.76, radius * 0.76);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 226, 120));
  painter.drawPath(starShape(radius * 0.5, radius * 0.22));
  painter.restore();
}

void drawCoinFrame(QPainter& painter, QSizeF logicalSize, int frame) {
  const double w = logicalSize.width();
  const double h = logicalSize.height();
  const ValueNoise scatter(20240611);

  // Flying coins first, so that they rise from behind the heap.
  constexpr int kFlying = 11;
  for (int i = 0; i < kFlying; ++i) {
    // A quarter step per frame, wrapped to stay below 1: a phase of 0.9 becomes 0.15 in the next
    // frame.
    const double phase =
        fraction(static_cast<double>(i) / kFlying + 0.07 * scatter.lattice(i, 0) + (frame - 1) / 4.0);
    const double direction = scatter.lattice(i, 1) < 0.5 ? -1.0 : 1.0;
    const double reach = (0.12 + 0.3 * scatter.lattice(i, 2)) * w;
    const double height = (0.35 + 0.35 * scatter.lattice(i, 3)) * h;
    const double x = w / 2 + direction * (6 + reach * phase);
    // A parabola: no rise at either end of the flight, full height at phase 0.5, three quarters of
    // it at 0.25.
    const double y = h * 0.8 - height * 4.0 * phase * (1.0 - phase);
    const double spin = scatter.lattice(i, 4) * std::numbers::pi + (frame - 1) * 1.25;
    const double tilt = scatter.lattice(i, 5) * 60.0 - 30.0 + (frame - 1) * 35.0 * direction;
    drawCoin(painter, {x, y}, 11.0 + 3.0 * scatter.lattice(i, 6), std::abs(std::cos(spin)), tilt);
  }

  // The heap: coins lying flat, seen from the side, the same in every frame.
  constexpr int kHeap = 14;
  for (int i = 0; i < kHeap; ++i) {
    const double x = w / 2 + (scatter.lattice(i, 10) - 0.5) * 90.0 * (1.0 - i / (kHeap * 1.4));
    const double y = h - 12 - i * 1.8 - scatter.lattice(i, 11) * 4.0;
    // Turned by about 90 degrees, the narrowed axis points up and down, so the coin lies flat with
    // its rim below the face.
    drawCoin(painter, {x, y}, 12.0, 0.38, 90.0 + (scatter.lattice(i, 12) - 0.5) * 16.0);
  }
}

}  // namespace naipera::assets
