#pragma once
// The maker's portrait: a drawn head and shoulders.

#include <QPainter>
#include <QSizeF>

namespace naipera::assets {

void drawPortrait(QPainter& painter, QSizeF logicalSize);

}  // namespace naipera::assets
