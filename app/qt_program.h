#pragma once
// What every Qt front end of the program sets up the same way: the stand-in
// font, the embedded pictures, and the Qt backend that shows them.

#include <QPixmap>

#include "platform/picture.h"
#include "platform/qt/qt_backend.h"

namespace naipera::app {

// Once the QApplication exists: the font that stands in for "MS Sans Serif"
// and the embedded pictures.
void prepareQtApplication();

// The embedded picture of the model's picture, at its logical size (drawn at
// twice that, so it stays sharp on screens scaled by two); a grey stand-in
// when it is not embedded.
QPixmap loadPicture(const platform::Picture& picture);

// Settings of the backend that depend on the pictures (the link pointer's hotspot).
void configureBackend(platform::qt::QtBackend& backend);

}  // namespace naipera::app
