#include "app/qt_program.h"

#include <QFont>
#include <QImage>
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
  // Through QImage: QPixmap's own loading would keep a second copy of every
  // picture in QPixmapCache.
  QImage image(QStringLiteral(":/pictures/%1.png").arg(QString::fromStdString(picture.resource)));
  if (image.isNull()) {
    QPixmap pixmap(picture.width, picture.height);
    pixmap.fill(Qt::lightGray);
    return pixmap;
  }
  if (picture.width > 0) image.setDevicePixelRatio(static_cast<qreal>(image.width()) / picture.width);
  return QPixmap::fromImage(std::move(image));
}

void configureBackend(platform::qt::QtBackend& backend) {
  backend.setCursorHotspot(std::string(assets::kLinkPointer.name), assets::kLinkPointerHotspotX,
                           assets::kLinkPointerHotspotY);
}

}  // namespace naipera::app
