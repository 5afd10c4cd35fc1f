// Naipera: starts the Qt backend and the program's first window.

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "app/program_media.h"
#include "platform/application.h"
#include "platform/os/folders.h"
#include "platform/qt/qt_backend.h"
#include "ui/program.h"

#include "assets/pictures/picture_names.h"
#include "assets/pictures/pictures.h"

namespace {

// Pictures are drawn at twice their logical size, so they stay sharp on
// screens scaled by two.
QPixmap loadPicture(const naipera::platform::Picture& picture) {
  QPixmap pixmap(QStringLiteral(":/pictures/%1.png").arg(QString::fromStdString(picture.resource)));
  if (pixmap.isNull()) {
    pixmap = QPixmap(picture.width, picture.height);
    pixmap.fill(Qt::lightGray);
    return pixmap;
  }
  if (picture.width > 0) pixmap.setDevicePixelRatio(static_cast<double>(pixmap.width()) / picture.width);
  return pixmap;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("naipera");
  QApplication::setApplicationDisplayName("Naipera");
  QApplication::setApplicationVersion("3.0.0");
  // The windows were laid out for "MS Sans Serif"; a sans-serif face of
  // similar widths stands in for it.
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
  naipera::assets::initPictures();

  naipera::platform::qt::QtBackend backend(loadPicture);
  naipera::platform::Application app(backend);
  backend.attach(app);
  backend.setCursorHotspot(std::string(naipera::assets::kLinkPointer.name), naipera::assets::kLinkPointerHotspotX,
                           naipera::assets::kLinkPointerHotspotY);

  naipera::app::ProgramMedia media(app, naipera::platform::os::programFolder());
  naipera::ui::TableServices services;
  media.wire(services);
  naipera::ui::Program program(app, services);
  program.start();
  if (app.ended()) return 0;
  return QApplication::exec();
}
