#pragma once
// Renders a drawing made in logical pixels into an image of any pixel size.

#include <QImage>
#include <QPainter>
#include <QSizeF>
#include <functional>

namespace naipera::assets {

// Draws a picture with the painter already scaled to logical pixels; the
// logical size is the picture's width and height.
using PictureDrawing = std::function<void(QPainter& painter, QSizeF logicalSize)>;

// A transparent ARGB image of pixelSize with the drawing scaled to fill it.
QImage renderPicture(const PictureDrawing& drawing, QSizeF logicalSize, QSize pixelSize);

// The scale from logical to device pixels that the painter is drawing with.
double deviceScale(const QPainter& painter);

}  // namespace naipera::assets
