#include "app/qt_program.h"

#include <QFont>
#include <string>

#include "assets/pictures/picture_names.h"
#include "assets/pictures/pictures.h"

namespace naipera::app {

void prepareQtApplication() {
  // The windows were laid out for "MS Sans Serif"; a sans-serif face of
  // similar widths stands in for it.
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
  assets::initPictures();
}

QPixmap loadPicture(const platform::Picture& picture) {
  QPixmap pixmap(QStringLiteral(":/pictures/%1.png").arg(QString::fromStdString(picture.resource)));
  if (pixmap.isNull()) {
    pixmap = QPixmap(picture.width, picture.height);
    pixmap.fill(Qt::lightGray);
    return pixmap;
  }
  if (picture.width > 0) pixmap.setDevicePixelRatio(static_cast<double>(pixmap.width()) / picture.width);
  return pixmap;
}

void configureBackend(platform::qt::QtBackend& backend) {
  backend.setCursorHotspot(std::string(assets::kLinkPointer.name), assets::kLinkPointerHotspotX,
                           assets::kLinkPointerHotspotY);
}

}  // namespace naipera::app
