#include "assets/pictures/pictures.h"

#include <QString>
#include <mutex>

// Q_INIT_RESOURCE declares the resource's registration function, which lives
// in the global namespace, so it must be called from there.
static void registerPictureResources() { Q_INIT_RESOURCE(naipera_pictures); }

namespace naipera::assets {

void initPictures() {
  static std::once_flag once;
  std::call_once(once, registerPictureResources);
}

QImage loadPicture(const PictureSpec& spec) {
  initPictures();
  QImage image(QString::fromStdString(pictureResourcePath(spec)));
  if (!image.isNull()) image.setDevicePixelRatio(kPictureScale);
  return image;
}

}  // namespace naipera::assets
