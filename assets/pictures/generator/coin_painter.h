#pragma once
// Gold coins: one coin at any tilt, and the frames of the win animation.

#include <QPainter>
#include <QPointF>
#include <QSizeF>

namespace naipera::assets {

// A gold coin of this radius; `facing` 1 shows its face, towards 0 it turns
// edge-on (the face narrows and the rim shows); `angleDegrees` turns the
// coin's axis in the picture.
void drawCoin(QPainter& painter, QPointF centre, double radius, double facing, double angleDegrees);

// Frame 1..4 of the animation: a heap of coins and coins thrown up from it,
// each frame a quarter further along their flight and spin. Transparent
// around the coins.
void drawCoinFrame(QPainter& painter, QSizeF logicalSize, int frame);

}  // namespace naipera::assets
