/*
 * Paints a court card's picture: a cream panel, the same half figure twice, then the dividing line
 * and the border. The half figure is built back to front in a 41 x 40 box and placed by the
 * transform in drawCourtFigure, so the part painters know nothing of the frame. Rank picks hair,
 * face, headgear and emblem, with any rank other than 12 and 13 drawn as a jack; suit picks
 * colours and symbols. Part painters leave their pen and brush set, so each sets its own first.
 */
#include "assets/pictures/generator/court_figure_painter.h"

#include <QPainterPath>
#include <QPolygonF>

#include "assets/pictures/generator/suit_symbol.h"

namespace naipera::assets {
namespace {

// The half figure is drawn in a 41 x 40 box; the frame's halves are scaled to it.
constexpr double kHalfWidth = 41.0;
constexpr double kHalfHeight = 40.0;

const QColor kGold(232, 186, 48);
const QColor kSkin(250, 214, 178);
const QColor kInk(40, 30, 30);
const QColor kCream(255, 248, 226);

QColor robeColour(int suit) { return isRedSuit(suit) ? QColor(196, 32, 40) : QColor(38, 62, 150); }
// Swaps the robe's red and blue, so that gems, cap and petals contrast with the robe.
QColor accentColour(int suit) { return isRedSuit(suit) ? QColor(38, 62, 150) : QColor(196, 32, 40); }

void drawRobe(QPainter& painter, int suit) {
  QPainterPath robe;
  // The hem runs to y 41, one past the box, so the clip in drawCourtFigure cuts off its bottom
  // outline and the robe meets the dividing line.
  robe.moveTo(1, 41);
  robe.lineTo(1, 35);
  robe.cubicTo(3, 29, 9, 26.5, 15, 26);
  robe.lineTo(26, 26);
  robe.cubicTo(32, 26.5, 38, 29, 40, 35);
  robe.lineTo(40, 41);
  robe.closeSubpath();
  painter.setPen(QPen(kInk, 0.6));
  painter.setBrush(robeColour(suit));
  painter.drawPath(robe);
  // Gold trim down the front and a light collar.
  painter.setBrush(kGold);
  painter.drawPolygon(QPolygonF({QPointF(18.5, 30), QPointF(22.5, 30), QPointF(23.5, 41), QPointF(17.5, 41)}));
  painter.setBrush(Qt::white);
  painter.drawPolygon(QPolygonF({QPointF(14.5, 26), QPointF(20.5, 32), QPointF(26.5, 26), QPointF(20.5, 24.5)}));
  // The suit on the chest.
  drawSuit(painter, suit, {10.5, 34.5}, 6.0);
}

// The ellipses are larger than the 5.6 x 6.4 face drawn over them, so a fringe shows around it.
// The queen's reaches down to y 31, over the collar, as long hair.
void drawHairBehind(QPainter& painter, int rank) {
  painter.setPen(QPen(kInk, 0.5));
  if (rank == 12) {
    painter.setBrush(QColor(226, 172, 52));
    painter.drawEllipse(QPointF(20.5, 21.5), 8.8, 9.5);
  } else if (rank == 13) {
    painter.setBrush(QColor(236, 236, 240));
    painter.drawEllipse(QPointF(20.5, 18.5), 7.6, 7.4);
  } else {
    painter.setBrush(QColor(122, 72, 36));
    painter.drawEllipse(QPointF(20.5, 18.0), 7.2, 7.0);
  }
}

void drawFace(QPainter& painter, int rank) {
  painter.setPen(QPen(kInk, 0.5));
  painter.setBrush(kSkin);
  // The neck goes before the head, whose ellipse covers its upper end; it reaches y 26.5, over the
  // robe's collar.
  painter.drawRect(QRectF(18.5, 22.5, 4, 4));
  painter.drawEllipse(QPointF(20.5, 19.0), 5.6, 6.4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kInk);
  painter.drawEllipse(QPointF(18.4, 18.2), 0.75, 0.75);
  painter.drawEllipse(QPointF(22.6, 18.2), 0.75, 0.75);
  painter.setPen(QPen(kInk, 0.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(20.5, 18.8), QPointF(20.0, 21.0));
  if (rank == 13) {
    // A white beard under the mouth and a moustache.
    QPainterPath beard;
    beard.moveTo(15.2, 20.5);
    beard.cubicTo(15.5, 27, 18.5, 30, 20.5, 30.5);
    beard.cubicTo(22.5, 30, 25.5, 27, 25.8, 20.5);
    beard.cubicTo(24, 23.5, 17, 23.5, 15.2, 20.5);
    painter.setBrush(QColor(236, 236, 240));
    painter.drawPath(beard);
    painter.drawLine(QPointF(18.3, 22.2), QPointF(22.7, 22.2));
  } else {
    painter.setPen(QPen(QColor(190, 40, 50), 0.7));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: 200 to 340
    // degrees is the bottom of the ellipse, a smile.
    painter.drawArc(QRectF(18.8, 21.0, 3.4, 1.8), 200 * 16, 140 * 16);
  }
}

void drawHeadgear(QPainter& painter, int rank, int suit) {
  painter.setPen(QPen(kInk, 0.5));
  if (rank == 13) {
    painter.setBrush(kGold);
    painter.drawPolygon(QPolygonF({QPointF(14.5, 14.0), QPointF(14.0, 6.5), QPointF(17.3, 10.0), QPointF(20.5, 4.5),
                                   QPointF(23.7, 10.0), QPointF(27.0, 6.5), QPointF(26.5, 14.0)}));
    painter.setBrush(accentColour(suit));
    painter.drawEllipse(QPointF(20.5, 11.5), 1.2, 1.2);
  } else if (rank == 12) {
    painter.setBrush(kGold);
    painter.drawPolygon(QPolygonF({QPointF(15.5, 14.0), QPointF(15.5, 10.0), QPointF(25.5, 10.0), QPointF(25.5, 14.0)}));
    for (double x : {15.8, 18.1, 20.5, 22.9, 25.2}) painter.drawEllipse(QPointF(x, 9.0), 1.1, 1.1);
    painter.setBrush(accentColour(suit));
    painter.drawEllipse(QPointF(20.5, 12.0), 1.0, 1.0);
  } else {
    // A soft cap with a feather.
    painter.setBrush(accentColour(suit));
    QPainterPath cap;
    cap.moveTo(13.5, 14.5);
    cap.cubicTo(13.0, 8.0, 27.5, 7.0, 28.0, 13.0);
    cap.lineTo(13.5, 14.5);
    painter.drawPath(cap);
    painter.setPen(QPen(kGold, 1.2, Qt::SolidLine, Qt::RoundCap));
    // Without this the accent brush would fill the area between the feather's curve and its chord.
    painter.setBrush(Qt::NoBrush);
    QPainterPath feather;
    feather.moveTo(25.0, 10.0);
    feather.cubicTo(29.0, 6.0, 31.0, 4.0, 34.0, 4.5);
    painter.drawPath(feather);
  }
}

// What the figure holds at its side: a sword, a flower or a halberd.
void drawEmblem(QPainter& painter, int rank, int suit) {
  painter.setPen(QPen(kInk, 0.6));
  if (rank == 13) {
    painter.setBrush(QColor(214, 220, 230));
    painter.drawRect(QRectF(32.3, 10, 1.6, 24));
    painter.setBrush(kGold);
    painter.drawRect(QRectF(29.6, 30.5, 7, 1.6));
  } else if (rank == 12) {
    painter.setPen(QPen(QColor(40, 120, 50), 0.9));
    painter.drawLine(QPointF(33, 18), QPointF(33, 34));
    painter.setPen(QPen(kInk, 0.4));
    painter.setBrush(accentColour(suit));
    for (int i = 0; i < 5; ++i) {
      // Each petal turns from the same unrotated state, five steps of 72 degrees making a full
      // circle; without save and restore the shifts and turns would add up.
      painter.save();
      painter.translate(33, 16);
      painter.rotate(72.0 * i);
      painter.drawEllipse(QPointF(0, -2.0), 1.3, 2.0);
      painter.restore();
    }
    painter.setBrush(kGold);
    painter.drawEllipse(QPointF(33, 16), 1.0, 1.0);
  } else {
    painter.setPen(QPen(QColor(120, 80, 40), 1.0));
    painter.drawLine(QPointF(33.5, 8), QPointF(33.5, 36));
    painter.setPen(QPen(kInk, 0.5));
    painter.setBrush(QColor(214, 220, 230));
    painter.drawPolygon(QPolygonF({QPointF(33.5, 5), QPointF(37.5, 11), QPointF(33.5, 13), QPointF(30.5, 11)}));
  }
}

// The order matters: the robe hides the lower end of the emblem, the hair lies behind the face,
// and the headgear covers the top of the hair.
void drawHalfFigure(QPainter& painter, int rank, int suit) {
  drawSuit(painter, suit, {5.5, 6.5}, 7.0);
  drawEmblem(painter, rank, suit);
  drawRobe(painter, suit);
  drawHairBehind(painter, rank);
  drawFace(painter, rank);
  drawHeadgear(painter, rank, suit);
}

}  // namespace

void drawCourtFigure(QPainter& painter, int rank, int suit, const QRectF& frame) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kCream);
  painter.drawRect(frame);

  const QRectF topHalf(frame.topLeft(), QSizeF(frame.width(), frame.height() / 2));
  for (int half = 0; half < 2; ++half) {
    painter.save();
    if (half == 1) {
      // A half turn about the frame's centre sends each point to its opposite. The clip and box
      // set afterwards follow it, so the code for the upper half fills the lower one.
      painter.translate(frame.center());
      painter.rotate(180.0);
      painter.translate(-frame.center());
    }
    painter.setClipRect(topHalf);
    painter.translate(topHalf.topLeft());
    // On the card's 41 x 80 frame both factors are 1; other frame sizes stretch or shrink the
    // figure.
    painter.scale(topHalf.width() / kHalfWidth, topHalf.height() / kHalfHeight);
    drawHalfFigure(painter, rank, suit);
    painter.restore();
  }

  painter.setPen(QPen(suitColour(suit), 0.8));
  // Drawn after both halves, outside their clips, so that the line covers the seam.
  painter.drawLine(QPointF(frame.left(), frame.center().y()), QPointF(frame.right(), frame.center().y()));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(suitColour(suit), 1.0));
  painter.drawRect(frame);
  painter.restore();
}

}  // namespace naipera::assets
