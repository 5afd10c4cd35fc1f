/*
 * Computes wood and felt textures from seeded noise, one colour per device pixel, and draws the
 * result over the picture. Coarse patterns use logical coordinates and keep their size at any
 * resolution, while the finest speckle uses pixel indices and stays one pixel wide.
 */
#include "assets/pictures/generator/texture_painter.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "assets/pictures/generator/picture_canvas.h"
#include "assets/pictures/generator/value_noise.h"

namespace naipera::assets {
namespace {

// Fills an image at the painter's device resolution with a colour per pixel,
// computed from logical coordinates, and draws it over the whole picture.
void drawPixelTexture(QPainter& painter, QSizeF logicalSize,
                      const std::function<QRgb(double u, double v, int px, int py)>& colourAt) {
  const double scale = deviceScale(painter);
  const QSize pixels(static_cast<int>(std::lround(logicalSize.width() * scale)),
                     static_cast<int>(std::lround(logicalSize.height() * scale)));
  QImage texture(pixels, QImage::Format_RGB32);
  for (int py = 0; py < pixels.height(); ++py) {
    auto* line = reinterpret_cast<QRgb*>(texture.scanLine(py));
    for (int px = 0; px < pixels.width(); ++px) {
      // Samples at the pixel's centre: at scale 2, pixel 0 lies at 0.25. Format_RGB32 stores one
      // QRgb per pixel, which allows the direct write.
      line[px] = colourAt((px + 0.5) / scale, (py + 0.5) / scale, px, py);
    }
  }
  painter.drawImage(QRectF(QPointF(0, 0), logicalSize), texture);
}

int channel(double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); }

}  // namespace

void drawWood(QPainter& painter, QSizeF logicalSize, std::uint32_t seed) {
  const ValueNoise noise(seed);
  const double light[] = {190, 132, 80};
  const double dark[] = {108, 60, 32};
  drawPixelTexture(painter, logicalSize, [&](double u, double v, int px, int py) {
    // Dividing u by much more than v stretches the noise sideways, so the grain runs left to
    // right.
    const double warp = noise.fractal(u / 90.0, v / 22.0, 4);
    const double drift = noise.fractal(u / 320.0 + 7.3, v / 70.0, 2);
    // One ring takes 7.5 logical units of height; the noise shifts it by up to nine ring widths to
    // bend the lines.
    const double rings = v / 7.5 + warp * 6.0 + drift * 3.0;
    // The cube narrows the dark bands: a sine of 0 gives 0.125 instead of 0.5.
    const double ringDark = std::pow(0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * rings), 3.0);
    const double fibre = noise.fractal(u / 45.0 + 13.1, v * 1.4, 3);
    const double speckle = noise.lattice(px, py);
    // Blends from light at 0 to dark at 1; the offset lets the palest spots reach pure light.
    const double t = std::clamp(0.5 * ringDark + 0.42 * fibre + 0.1 * speckle - 0.08, 0.0, 1.0);
    return qRgb(channel(light[0] + (dark[0] - light[0]) * t), channel(light[1] + (dark[1] - light[1]) * t),
                channel(light[2] + (dark[2] - light[2]) * t));
  });
}

void drawGreyFelt(QPainter& painter, QSizeF logicalSize, std::uint32_t seed) {
  const ValueNoise noise(seed);
  drawPixelTexture(painter, logicalSize, [&](double u, double v, int px, int py) {
    const double mottle = noise.fractal(u / 7.0, v / 7.0, 3) - 0.5;
    const double fibre = noise.lattice(px, py) - 0.5;
    // The noise moves the grey by at most 13 and 8 around 146, so it stays within 125 to 167.
    const int grey = channel(146.0 + mottle * 26.0 + fibre * 16.0);
    return qRgb(grey, grey, std::min(255, grey + 4));
  });
}

}  // namespace naipera::assets
