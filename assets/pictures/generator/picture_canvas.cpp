/*
 * Runs a drawing callback on a transparent image, scaled so that logical units fill the requested
 * pixels.
 */
#include "assets/pictures/generator/picture_canvas.h"

#include <algorithm>
#include <cmath>

namespace naipera::assets {

QImage renderPicture(const PictureDrawing& drawing, QSizeF logicalSize, QSize pixelSize) {
  QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  painter.scale(pixelSize.width() / logicalSize.width(), pixelSize.height() / logicalSize.height());
  drawing(painter, logicalSize);
  painter.end();
  return image;
}

double deviceScale(const QPainter& painter) {
  const QTransform& t = painter.deviceTransform();
  // Measures the transformed unit vectors, so rotation does not change the result; with unequal
  // axes the larger scale wins.
  return std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
}

}  // namespace naipera::assets
