#pragma once
// The small emblems: the program's icon, the rules page's icon and the
// maker's logo.

#include <QPainter>
#include <QSizeF>

namespace naipera::assets {

// A fan of three aces with a gold coin in front, filling a square.
void drawProgramIcon(QPainter& painter, QSizeF logicalSize);

// A card with a blue question badge: help on the rules.
void drawRulesIcon(QPainter& painter, QSizeF logicalSize);

// "Corvisto games design" in an oval.
void drawMakerLogo(QPainter& painter, QSizeF logicalSize);

}  // namespace naipera::assets
