#pragma once
// The mouse pointer over a link: a white pointing hand with a black outline
// on a transparent ground; the tip of the index finger is the hotspot.

#include <QPainter>
#include <QSizeF>

namespace naipera::assets {

void drawLinkPointer(QPainter& painter, QSizeF logicalSize);

}  // namespace naipera::assets
