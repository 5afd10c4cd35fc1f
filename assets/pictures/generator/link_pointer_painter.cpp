/*
 * Paints the link pointer as one merged white outline on a 32 by 32 grid, then lays the finger
 * seams and the cuff over it. The fingers, palm, thumb and cuff take their x positions from the
 * hotspot constants, so moving the hotspot sideways moves the hand with it.
 */
#include "assets/pictures/generator/link_pointer_painter.h"

#include <QPainterPath>
#include <QTransform>

#include "assets/pictures/picture_names.h"

namespace naipera::assets {

void drawLinkPointer(QPainter& painter, QSizeF logicalSize) {
  painter.save();
  painter.scale(logicalSize.width() / 32.0, logicalSize.height() / 32.0);

  // The index finger is centred on the hotspot and starts right at it.
  const double tipX = kLinkPointerHotspotX;
  const double tipY = kLinkPointerHotspotY;
  QPainterPath hand;
  hand.addRoundedRect(QRectF(tipX - 2.5, tipY, 5, 16), 2.5, 2.5);
  hand.addRoundedRect(QRectF(tipX + 2.5, 9.5, 4.5, 10), 2.2, 2.2);
  hand.addRoundedRect(QRectF(tipX + 7.0, 11, 4.5, 9), 2.2, 2.2);
  hand.addRoundedRect(QRectF(tipX + 11.5, 13, 4, 8), 2.0, 2.0);
  hand.addRoundedRect(QRectF(tipX - 2.5, 15, 18, 12), 4, 4);
  QPainterPath thumb;
  thumb.addRoundedRect(QRectF(tipX - 9, 16.5, 10, 5), 2.5, 2.5);
  // QTransform applies the rightmost step first: the pivot (10, 21) moves to the origin, the thumb
  // turns by 38 degrees, then it moves back.
  hand = hand.united(QTransform().translate(tipX - 1, 21).rotate(38).translate(-(tipX - 1), -21).map(thumb));
  hand.addRect(QRectF(tipX - 1.5, 26, 15, 5));
  // Merges the overlapping parts, so that the pen follows only the outer edge.
  hand = hand.simplified();

  painter.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::white);
  painter.drawPath(hand);
  // The folded fingers' seams and the cuff.
  painter.setPen(QPen(Qt::black, 0.9, Qt::SolidLine, Qt::RoundCap));
  for (double x : {tipX + 2.5, tipX + 7.0, tipX + 11.5}) painter.drawLine(QPointF(x, 13.5), QPointF(x, 17.5));
  painter.setBrush(QColor(120, 150, 210));
  painter.setPen(QPen(Qt::black, 1.0));
  painter.drawRect(QRectF(tipX - 1.5, 26.5, 15, 4.5));
  painter.restore();
}

}  // namespace naipera::assets
