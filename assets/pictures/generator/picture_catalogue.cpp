/*
 * Pairs the picture specs with the painter functions that draw them, wrapping in lambdas those
 * that need a card index, frame number or seed. Building the list paints nothing; the work happens
 * when renderPicture calls a recipe's drawing.
 */
#include "assets/pictures/generator/picture_catalogue.h"

#include "assets/pictures/generator/card_face_painter.h"
#include "assets/pictures/generator/coin_painter.h"
#include "assets/pictures/generator/emblem_painter.h"
#include "assets/pictures/generator/link_pointer_painter.h"
#include "assets/pictures/generator/portrait_painter.h"
#include "assets/pictures/generator/texture_painter.h"

namespace naipera::assets {

PictureDrawing programIconDrawing() { return drawProgramIcon; }

std::vector<PictureRecipe> pictureRecipes() {
  std::vector<PictureRecipe> recipes;
  for (int index = 1; index <= kCardFaceCount; ++index) {
    // The index is captured by value because the recipe outlives the loop. drawCardFace receives
    // no size, so the painter is first scaled to make the spec's 71 by 96 units fill the given
    // size.
    recipes.push_back({kCardFace(index), [index](QPainter& painter, QSizeF size) {
                         painter.scale(size.width() / kCardFace(index).width, size.height() / kCardFace(index).height);
                         drawCardFace(painter, index);
                       }});
  }
  for (int frame = 1; frame <= kCoinFrameCount; ++frame) {
    recipes.push_back(
        {kCoinFrame(frame), [frame](QPainter& painter, QSizeF size) { drawCoinFrame(painter, size, frame); }});
  }
  // The last argument is the noise seed; the splash wood below uses 2, so its grain differs from
  // this one.
  recipes.push_back({kWood, [](QPainter& painter, QSizeF size) { drawWood(painter, size, 1); }});
  recipes.push_back({kGrey, [](QPainter& painter, QSizeF size) { drawGreyFelt(painter, size, 3); }});
  recipes.push_back({kIcon, programIconDrawing()});
  recipes.push_back({kLogo, drawMakerLogo});
  recipes.push_back({kPortrait, drawPortrait});
  recipes.push_back({kRulesIcon, drawRulesIcon});
  recipes.push_back({kLinkPointer, drawLinkPointer});
  recipes.push_back({kSplashWood, [](QPainter& painter, QSizeF size) { drawWood(painter, size, 2); }});
  return recipes;
}

}  // namespace naipera::assets
