/*
 * Supplies the pictures' font and draws text as scaled glyph outlines, measured by their ink
 * rather than by font metrics.
 */
#include "assets/pictures/generator/picture_fonts.h"

#include <QPainterPath>
#include <algorithm>

namespace naipera::assets {

QFont boldFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(pixelSize);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void drawFittedText(QPainter& painter, const QString& text, QPointF centre, double height, double maxWidth,
                    const QBrush& brush) {
  QPainterPath path;
  path.addText(0, 0, boldFont(40), text);
  const QRectF box = path.boundingRect();
  // Text without ink, such as spaces, would otherwise lead to a division by zero.
  if (box.isEmpty()) return;
  const double scale = height / box.height();
  // Narrows the width only: ink scaled to 100 wide with maxWidth 80 gives 0.8, and the height
  // stays.
  const double squeeze = std::min(1.0, maxWidth / (box.width() * scale));
  painter.save();
  painter.translate(centre);
  painter.scale(scale * squeeze, scale);
  painter.translate(-box.center());
  painter.setPen(Qt::NoPen);
  painter.setBrush(brush);
  painter.drawPath(path);
  painter.restore();
}

}  // namespace naipera::assets
