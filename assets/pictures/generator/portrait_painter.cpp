/*
 * Draws a framed bust on a fixed 113 by 123 grid that drawPortrait stretches to the requested
 * size. The helpers paint from back to front, shoulders, head, then features, and each covers part
 * of what came before, so their order matters. They share the grid, whose vertical middle line is
 * x = 56.5, and rely on drawPortrait for scaling and clipping.
 */
#include "assets/pictures/generator/portrait_painter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace naipera::assets {
namespace {

const QColor kPortraitSkin(240, 196, 160);
const QColor kPortraitSkinShade(214, 164, 128);
const QColor kHair(70, 44, 28);
const QColor kPortraitInk(48, 32, 28);

void drawShoulders(QPainter& painter) {
  QPainterPath jacket;
  jacket.moveTo(4, 124);
  // The jacket's lower corners lie at y = 124, one unit below the picture, so that its bottom
  // outline is clipped away.
  jacket.cubicTo(6, 104, 18, 95, 42, 90);
  jacket.lineTo(71, 90);
  jacket.cubicTo(95, 95, 107, 104, 109, 124);
  jacket.closeSubpath();
  painter.setPen(QPen(QColor(24, 26, 36), 0.8));
  painter.setBrush(QColor(56, 62, 84));
  painter.drawPath(jacket);
  // Open shirt collar and lapels.
  painter.setBrush(Qt::white);
  painter.drawPolygon(QPolygonF({QPointF(43, 89), QPointF(56.5, 112), QPointF(70, 89), QPointF(56.5, 95)}));
  painter.setBrush(QColor(70, 78, 104));
  // The two lapels mirror each other about x = 56.5: 40 and 73 are both 16.5 away from it. They
  // cover the outer parts of the white collar.
  painter.drawPolygon(QPolygonF({QPointF(40, 90), QPointF(50, 102), QPointF(56.5, 124), QPointF(36, 124),
                                 QPointF(32, 100)}));
  painter.drawPolygon(QPolygonF({QPointF(73, 90), QPointF(63, 102), QPointF(56.5, 124), QPointF(77, 124),
                                 QPointF(81, 100)}));
}

void drawHead(QPainter& painter) {
  painter.setPen(QPen(kPortraitInk, 0.6));
  painter.setBrush(kPortraitSkinShade);
  // The neck reaches down to y = 93, over the top of the collar, and its upper end disappears
  // behind the face.
  painter.drawRect(QRectF(47, 72, 19, 21));
  painter.setBrush(kPortraitSkin);
  // The ears come before the face, which hides their inner halves.
  painter.drawEllipse(QPointF(33.5, 55), 4.5, 7.5);
  painter.drawEllipse(QPointF(79.5, 55), 4.5, 7.5);
  // The gradient's centre lies up and to the left of the face's centre, so the light seems to fall
  // from that side.
  QRadialGradient face(QPointF(52, 44), 30);
  face.setColorAt(0.0, QColor(250, 214, 182));
  face.setColorAt(1.0, kPortraitSkin);
  painter.setBrush(face);
  painter.drawEllipse(QPointF(56.5, 51), 22.5, 28);

  // Hair: a crown with a fringe swept to one side.
  QPainterPath hair;
  hair.moveTo(33.5, 54);
  // Two curves go over the crown from the left temple to the right one; the next three come back
  // along the fringe and leave the forehead free.
  hair.cubicTo(29, 30, 40, 17, 57, 17);
  hair.cubicTo(74, 17, 85, 30, 79.5, 54);
  hair.cubicTo(78, 44, 76, 38, 72, 35);
  hair.cubicTo(62, 39, 48, 36, 42, 30);
  hair.cubicTo(39, 37, 36, 44, 33.5, 54);
  hair.closeSubpath();
  painter.setBrush(kHair);
  painter.drawPath(hair);
}

void drawFeatures(QPainter& painter) {
  // Brows.
  painter.setPen(QPen(kHair, 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(42, 44), QPointF(51, 43));
  painter.drawLine(QPointF(62, 43), QPointF(71, 44));
  // Eyes.
  painter.setPen(QPen(kPortraitInk, 0.6));
  painter.setBrush(Qt::white);
  painter.drawEllipse(QPointF(46.5, 49), 4.2, 2.4);
  painter.drawEllipse(QPointF(66.5, 49), 4.2, 2.4);
  painter.setBrush(QColor(70, 110, 60));
  // Iris and pupil share a centre 0.3 to the right of the eye's white, which turns the gaze
  // slightly aside.
  painter.drawEllipse(QPointF(46.8, 49), 1.8, 1.8);
  painter.drawEllipse(QPointF(66.8, 49), 1.8, 1.8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPortraitInk);
  painter.drawEllipse(QPointF(46.8, 49), 0.8, 0.8);
  painter.drawEllipse(QPointF(66.8, 49), 0.8, 0.8);
  // Nose.
  painter.setPen(QPen(kPortraitSkinShade.darker(120), 1.0, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  QPainterPath nose;
  nose.moveTo(57, 50);
  nose.cubicTo(57, 56, 54, 60, 54, 61);
  nose.cubicTo(55.5, 62.5, 58.5, 62.5, 60, 61);
  painter.drawPath(nose);
  // A smile and the cheeks.
  painter.setPen(QPen(QColor(160, 60, 60), 1.4, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: 200 to 340
  // degrees is the lower part of the ellipse, hence a smile.
  painter.drawArc(QRectF(48, 60, 17, 9), 200 * 16, 140 * 16);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(230, 120, 110, 60));
  painter.drawEllipse(QPointF(42, 60), 4.5, 3);
  painter.drawEllipse(QPointF(71, 60), 4.5, 3);
}

}  // namespace

void drawPortrait(QPainter& painter, QSizeF logicalSize) {
  painter.save();
  painter.scale(logicalSize.width() / 113.0, logicalSize.height() / 123.0);
  QLinearGradient sky(QPointF(0, 0), QPointF(0, 123));
  sky.setColorAt(0.0, QColor(214, 230, 240));
  sky.setColorAt(1.0, QColor(140, 170, 200));
  painter.fillRect(QRectF(0, 0, 113, 123), sky);
  painter.setPen(QPen(QColor(90, 60, 30), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  // Centred on half units, the one-unit pen covers exactly the outermost unit of the grid.
  painter.drawRect(QRectF(0.5, 0.5, 112, 122));
  // Keeps the figure off the frame just drawn; restore() lifts the clip again.
  painter.setClipRect(QRectF(1, 1, 111, 121));
  drawShoulders(painter);
  drawHead(painter);
  drawFeatures(painter);
  painter.restore();
}

}  // namespace naipera::assets
