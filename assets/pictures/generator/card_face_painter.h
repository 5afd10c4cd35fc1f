#pragma once
// A card face: white rounded card, corner indices, pips or a court figure.

#include <QPainter>

namespace naipera::assets {

// Draws the face of the card with this CardIndex (1..52) in the logical
// 71 x 96 box at the painter's origin.
void drawCardFace(QPainter& painter, int cardIndex);

// The text of a rank in the corner index: "A", "2".."10", "J", "Q", "K".
const char* cornerRankText(int rank);

}  // namespace naipera::assets
