/*
 * Builds the four suit outlines in a unit square centred on the origin and paints them at any
 * place and size. The outlines are made once, enlarged, on the first suitShape call; each call
 * returns a copy scaled back down, which drawSuit fills in the suit's colour.
 */
#include "assets/pictures/generator/suit_symbol.h"

#include <QTransform>

namespace naipera::assets {
namespace {

constexpr double kShapeScale = 1000.0;

QPainterPath enlarged(const QPainterPath& unitShape) {
  return QTransform::fromScale(kShapeScale, kShapeScale).map(unitShape);
}

// The flared stem of clubs and spades, from `top` down to the bottom edge.
QPainterPath stemShape(double top) {
  QPainterPath stem;
  stem.moveTo(-0.04, top);
  stem.lineTo(0.04, top);
  stem.quadTo(0.06, 0.38, 0.2, 0.5);
  stem.lineTo(-0.2, 0.5);
  stem.quadTo(-0.06, 0.38, -0.04, top);
  return stem;
}

QPainterPath clubShape() {
  QPainterPath leaves;
  const double r = 0.205;
  leaves.addEllipse(QPointF(0.0, -0.27), r, r);
  leaves.addEllipse(QPointF(-0.265, 0.07), r, r);
  leaves.addEllipse(QPointF(0.265, 0.07), r, r);
  // The three leaves stop about 0.065 short of the origin, so this small disc closes the gap
  // between them.
  leaves.addEllipse(QPointF(0.0, 0.0), 0.15, 0.15);
  // Both operands must be enlarged before uniting; simplified() then merges the overlapping
  // leaves, which would otherwise leave holes under the path's odd-even fill.
  return enlarged(leaves).united(enlarged(stemShape(0.0))).simplified();
}

QPainterPath diamondShape() {
  QPainterPath path;
  path.moveTo(0.0, -0.5);
  // The control points lie inside the straight edges, which makes the four sides curve inwards.
  path.quadTo(0.16, -0.2, 0.38, 0.0);
  path.quadTo(0.16, 0.2, 0.0, 0.5);
  path.quadTo(-0.16, 0.2, -0.38, 0.0);
  path.quadTo(-0.16, -0.2, 0.0, -0.5);
  path.closeSubpath();
  return enlarged(path);
}

QPainterPath heartShape() {
  QPainterPath path;
  path.moveTo(0.0, 0.5);
  path.cubicTo(-0.12, 0.3, -0.5, 0.12, -0.5, -0.17);
  path.cubicTo(-0.5, -0.42, -0.18, -0.52, 0.0, -0.27);
  path.cubicTo(0.18, -0.52, 0.5, -0.42, 0.5, -0.17);
  path.cubicTo(0.5, 0.12, 0.12, 0.3, 0.0, 0.5);
  path.closeSubpath();
  return enlarged(path);
}

QPainterPath spadeShape() {
  QPainterPath body;
  body.moveTo(0.0, -0.5);
  body.cubicTo(0.12, -0.3, 0.5, -0.12, 0.5, 0.12);
  body.cubicTo(0.5, 0.34, 0.22, 0.42, 0.03, 0.26);
  body.lineTo(-0.03, 0.26);
  body.cubicTo(-0.22, 0.42, -0.5, 0.34, -0.5, 0.12);
  body.cubicTo(-0.5, -0.12, -0.12, -0.3, 0.0, -0.5);
  body.closeSubpath();
  // The stem starts at 0.1, well inside the body that ends at 0.26 in the middle, so the two join
  // without a gap.
  return enlarged(body).united(enlarged(stemShape(0.1))).simplified();
}

}  // namespace

QPainterPath suitShape(int suit) {
  // Uniting shapes flattens their curves into lines as fine as one unit, so the
  // shapes are drawn a thousand times larger and then scaled down.
  static const QPainterPath shapes[] = {clubShape(), diamondShape(), heartShape(), spadeShape()};
  // Suits 1 to 3 select entries 0 to 2; 4 and any value out of range select the spade, so the
  // index stays within the array.
  return QTransform::fromScale(1.0 / kShapeScale, 1.0 / kShapeScale).map(shapes[suit >= 1 && suit <= 3 ? suit - 1 : 3]);
}

bool isRedSuit(int suit) { return suit == 2 || suit == 3; }

QColor suitColour(int suit) { return isRedSuit(suit) ? QColor(204, 20, 32) : QColor(20, 20, 24); }

void drawSuit(QPainter& painter, int suit, QPointF centre, double size, bool upsideDown) {
  painter.save();
  painter.translate(centre);
  painter.scale(size, size);
  // Turning after the move to the centre makes the symbol rotate in place.
  if (upsideDown) painter.rotate(180.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(suitColour(suit));
  painter.drawPath(suitShape(suit));
  painter.restore();
}

}  // namespace naipera::assets
