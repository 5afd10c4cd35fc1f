#pragma once
// Reading the embedded pictures by their logical coordinates.

#include <QColor>
#include <QImage>
#include <cmath>

#include "assets/pictures/pictures.h"

namespace naipera::assets::testing {

// The pixel under a logical point of a picture drawn at kPictureScale.
inline QColor pixelAt(const QImage& image, double x, double y) {
  return image.pixelColor(static_cast<int>(std::floor(x * kPictureScale)),
                          static_cast<int>(std::floor(y * kPictureScale)));
}

inline bool isWhite(const QColor& c) { return c.alpha() == 255 && c.red() > 235 && c.green() > 235 && c.blue() > 235; }
inline bool isRed(const QColor& c) { return c.alpha() > 200 && c.red() > 150 && c.green() < 90 && c.blue() < 90; }
inline bool isBlack(const QColor& c) { return c.alpha() > 200 && c.red() < 70 && c.green() < 70 && c.blue() < 70; }
inline bool isGold(const QColor& c) { return c.alpha() > 200 && c.red() > 170 && c.green() > 110 && c.blue() < 110; }

}  // namespace naipera::assets::testing
