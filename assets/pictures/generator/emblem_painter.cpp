/*
 * Composes the program icon, the rules icon and a logo from the card, coin and suit painters. Each
 * picture has a fixed design grid that is scaled to the requested size, width and height
 * separately, so a size of another shape stretches it. Cards are placed by their foot, which lets
 * a single rotation lean them.
 */
#include "assets/pictures/generator/emblem_painter.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include "assets/pictures/generator/card_face_layout.h"
#include "assets/pictures/generator/card_face_painter.h"
#include "assets/pictures/generator/coin_painter.h"
#include "assets/pictures/generator/picture_fonts.h"
#include "assets/pictures/generator/suit_symbol.h"
#include "core/cards.h"

namespace naipera::assets {
namespace {

const QColor kEmblemGold(236, 190, 56);

// A card face of this height, its bottom centre at the origin.
void drawCardStanding(QPainter& painter, int cardIndex, double height) {
  const double scale = height / card_layout::kHeight;
  painter.save();
  painter.scale(scale, scale);
  // Works in card units because the scale is already set: the face's bottom centre, (35.5, 96),
  // moves to the origin.
  painter.translate(-card_layout::kWidth / 2, -card_layout::kHeight);
  drawCardFace(painter, cardIndex);
  painter.restore();
}

}  // namespace

void drawProgramIcon(QPainter& painter, QSizeF logicalSize) {
  // Drawn on a 64-pixel square, scaled to any icon size.
  painter.save();
  painter.scale(logicalSize.width() / 64.0, logicalSize.height() / 64.0);
  const QPointF pivot(32, 60);
  const struct {
    int cardIndex;
    double angle;
  } fan[] = {{core::cardIndexOf(1, 4), -18.0}, {core::cardIndexOf(1, 3), 0.0}, {core::cardIndexOf(1, 1), 18.0}};
  // Cards are painted from left to right, so the right one lies on top.
  for (const auto& card : fan) {
    painter.save();
    painter.translate(pivot);
    painter.rotate(card.angle);
    // The foot stands 10 above the pivot, so the feet fan out too: at 18 degrees the foot lies
    // near (35.1, 50.5).
    painter.translate(0, -10);
    drawCardStanding(painter, card.cardIndex, 38.0);
    painter.restore();
  }
  drawCoin(painter, {47, 48}, 12.0, 1.0, 0.0);
  painter.restore();
}

void drawRulesIcon(QPainter& painter, QSizeF logicalSize) {
  painter.save();
  painter.scale(logicalSize.width() / 32.0, logicalSize.height() / 32.0);
  painter.save();
  painter.translate(13.5, 30.5);
  painter.rotate(-8.0);
  drawCardStanding(painter, core::cardIndexOf(1, 3), 27.0);
  // Ends the card's lean, so that the badge and its question mark stand upright.
  painter.restore();

  // The light centre lies up and left of the disc's own centre, (23, 22), as a highlight.
  QRadialGradient blue(QPointF(20, 18), 12);
  blue.setColorAt(0.0, QColor(90, 150, 255));
  blue.setColorAt(1.0, QColor(16, 60, 190));
  painter.setPen(QPen(Qt::white, 1.2));
  painter.setBrush(blue);
  painter.drawEllipse(QPointF(23, 22), 8.3, 8.3);
  drawFittedText(painter, QStringLiteral("?"), {23, 22}, 10.0, 10.0, Qt::white);
  painter.restore();
}

void drawMakerLogo(QPainter& painter, QSizeF logicalSize) {
  painter.save();
  painter.scale(logicalSize.width() / 80.0, logicalSize.height() / 64.0);
  const QRectF oval(2, 4, 76, 56);
  QLinearGradient navy(oval.topLeft(), oval.bottomLeft());
  navy.setColorAt(0.0, QColor(40, 62, 140));
  navy.setColorAt(1.0, QColor(14, 24, 70));
  painter.setPen(QPen(kEmblemGold, 2.0));
  painter.setBrush(navy);
  painter.drawEllipse(oval);
  painter.setPen(QPen(kEmblemGold, 0.6));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(oval.adjusted(3.2, 3.2, -3.2, -3.2));

  for (int suit = 1; suit <= 4; ++suit) {
    // The centres fall at x = 28, 36, 44 and 52, symmetric about 40; discs 7.2 wide leave gaps of
    // 0.8.
    const QPointF at(40 + (suit - 2.5) * 8.0, 17);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 248, 226));
    painter.drawEllipse(at, 3.6, 3.6);
    drawSuit(painter, suit, at, 5.0);
  }
  drawFittedText(painter, QStringLiteral("Corvisto"), {40, 31}, 10.5, 58.0, kEmblemGold);
  drawFittedText(painter, QStringLiteral("games design"), {40, 44}, 7.0, 52.0, QColor(255, 248, 226));
  painter.restore();
}

}  // namespace naipera::assets
