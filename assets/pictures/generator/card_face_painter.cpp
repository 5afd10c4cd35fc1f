/*
 * Paints a whole card by splitting its index into rank and suit, then layering the white blank,
 * two corner indices and the centre. The blank comes first because its fill would cover the rest.
 * The centre is a court figure from rank 11 up, otherwise suit symbols at the spots the layout
 * gives.
 */
#include "assets/pictures/generator/card_face_painter.h"

#include "assets/pictures/generator/card_face_layout.h"
#include "assets/pictures/generator/court_figure_painter.h"
#include "assets/pictures/generator/picture_fonts.h"
#include "assets/pictures/generator/suit_symbol.h"
#include "core/cards.h"

namespace naipera::assets {
namespace {

namespace layout = card_layout;

void drawCornerIndex(QPainter& painter, int rank, int suit) {
  // An outline fitted to the corner column: a narrow "10" is squeezed, not clipped.
  drawFittedText(painter, QString::fromLatin1(cornerRankText(rank)), {layout::kCornerX, layout::kCornerRankY},
                 layout::kCornerRankHeight, layout::kCornerRankMaxWidth, suitColour(suit));
  drawSuit(painter, suit, {layout::kCornerX, layout::kCornerPipY}, layout::kCornerPipSize);
}

void drawCardBlank(QPainter& painter) {
  painter.setPen(QPen(QColor(96, 96, 104), 1.0));
  painter.setBrush(Qt::white);
  // The half-pixel inset keeps the 1-wide outline, which straddles the edge, inside the 71 x 96
  // box.
  painter.drawRoundedRect(QRectF(0.5, 0.5, layout::kWidth - 1.0, layout::kHeight - 1.0), layout::kCornerRadius,
                          layout::kCornerRadius);
}

}  // namespace

const char* cornerRankText(int rank) {
  static const char* const texts[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  // Needs a rank of 1..13: rank 1 reads entry 0, rank 13 entry 12.
  return texts[rank - 1];
}

void drawCardFace(QPainter& painter, int cardIndex) {
  const int rank = core::cardRank(cardIndex);
  const int suit = core::cardSuit(cardIndex);
  painter.save();
  drawCardBlank(painter);

  drawCornerIndex(painter, rank, suit);
  painter.save();
  // Shift and half turn send (x, y) to (71 - x, 96 - y), so the rank at (7.5, 9) lands at (63.5,
  // 87).
  painter.translate(layout::kWidth, layout::kHeight);
  painter.rotate(180.0);
  drawCornerIndex(painter, rank, suit);
  painter.restore();

  if (rank >= 11) {
    drawCourtFigure(painter, rank, suit,
                    QRectF(QPointF(layout::kCourtFrameLeft, layout::kCourtFrameTop),
                           QPointF(layout::kCourtFrameRight, layout::kCourtFrameBottom)));
  } else {
    const double size = rank == 1 ? layout::kAcePipSize : layout::kPipSize;
    for (const layout::PipSpot& spot : layout::pipSpots(rank)) {
      drawSuit(painter, suit, {spot.x, spot.y}, size, spot.upsideDown);
    }
  }
  painter.restore();
}

}  // namespace naipera::assets
