#pragma once
// The framed figure of a jack, queen or king, mirrored top and bottom like
// a real court card.

#include <QPainter>
#include <QRectF>

namespace naipera::assets {

// rank 11 jack, 12 queen, 13 king; suit 1..4.
void drawCourtFigure(QPainter& painter, int rank, int suit, const QRectF& frame);

}  // namespace naipera::assets
