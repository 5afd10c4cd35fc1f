#pragma once
// The embedded pictures, loaded as images of their logical size.

#include <QImage>

#include "assets/pictures/picture_names.h"

namespace naipera::assets {

// Makes the pictures available under ":/pictures/"; call once before the first
// load (loadPicture calls it too). Calling it again does nothing.
void initPictures();

// The picture with its device pixel ratio set, so that its logical size is
// spec.width x spec.height; a null image when it is not embedded.
QImage loadPicture(const PictureSpec& spec);

}  // namespace naipera::assets
