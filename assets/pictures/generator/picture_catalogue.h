#pragma once
// Which drawing makes each of the program's pictures.

#include <vector>

#include "assets/pictures/generator/picture_canvas.h"
#include "assets/pictures/picture_names.h"

namespace naipera::assets {

struct PictureRecipe {
  PictureSpec spec;
  PictureDrawing drawing;
};

// One recipe for every entry of kAllPictures, in the same order.
std::vector<PictureRecipe> pictureRecipes();

// The program's icon, also drawn at the icon theme's sizes.
PictureDrawing programIconDrawing();

}  // namespace naipera::assets
