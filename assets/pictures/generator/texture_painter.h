#pragma once
// Surface textures, computed pixel by pixel from repeatable noise.

#include <QPainter>
#include <QSizeF>
#include <cstdint>

namespace naipera::assets {

// Warm brown wood with rings and fibres running left to right.
void drawWood(QPainter& painter, QSizeF logicalSize, std::uint32_t seed);

// Mid grey with a fine felt-like mottle.
void drawGreyFelt(QPainter& painter, QSizeF logicalSize, std::uint32_t seed);

}  // namespace naipera::assets
