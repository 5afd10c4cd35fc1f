#pragma once
// The one font that the pictures use: DejaVu Sans Bold, installed with the
// program's dependencies, so that every build draws the same letters.

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace naipera::assets {

QFont boldFont(int pixelSize);

// Draws text as a filled outline whose ink is exactly `height` high and
// centred on a point; text wider than maxWidth is squeezed to fit.
void drawFittedText(QPainter& painter, const QString& text, QPointF centre, double height, double maxWidth,
                    const QBrush& brush);

}  // namespace naipera::assets
