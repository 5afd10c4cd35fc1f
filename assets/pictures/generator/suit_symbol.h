#pragma once
// The four suit symbols drawn as vector shapes, so that no font is needed.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace naipera::assets {

// The symbol of a suit (1 clubs, 2 diamonds, 3 hearts, 4 spades) filling the
// square -0.5..0.5 on both axes; the point (0, 0) always lies inside it.
QPainterPath suitShape(int suit);

// Red for diamonds and hearts, black for clubs and spades.
QColor suitColour(int suit);
bool isRedSuit(int suit);

// Draws the symbol centred on a point, `size` logical pixels high, turned
// upside down when asked (the lower pips of a card face the other way).
void drawSuit(QPainter& painter, int suit, QPointF centre, double size, bool upsideDown = false);

}  // namespace naipera::assets
