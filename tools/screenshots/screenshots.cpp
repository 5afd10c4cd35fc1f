// Writes a PNG of every window of the program, as the player sees it, into
// the folder named on the command line. Runs on any Qt platform, the
// offscreen one included: QT_QPA_PLATFORM=offscreen naipera-screenshots out/
//
// A hand is played on the table first, so that cards show.

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

#include "assets/pictures/pictures.h"
#include "platform/application.h"
#include "platform/qt/qt_backend.h"
#include "ui/program.h"

namespace {

QPixmap loadPicture(const naipera::platform::Picture& picture) {
  QPixmap pixmap(QStringLiteral(":/pictures/%1.png").arg(QString::fromStdString(picture.resource)));
  if (!pixmap.isNull() && picture.width > 0) {
    pixmap.setDevicePixelRatio(static_cast<double>(pixmap.width()) / picture.width);
  }
  return pixmap;
}

bool save(naipera::platform::qt::QtBackend& backend, const naipera::platform::Form& form, const QDir& dir,
          const QString& name) {
  QWidget* window = backend.windowOf(form);
  if (!window) return false;
  QApplication::processEvents();
  const QString path = dir.filePath(name + ".png");
  const bool ok = window->grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
  naipera::assets::initPictures();
  const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
  QDir().mkpath(dir.path());

  naipera::platform::qt::QtBackend backend(loadPicture);
  naipera::platform::Application app(backend);
  backend.attach(app);
  naipera::ui::Program program(app, naipera::ui::TableServices{});
  program.Form1.show();
  auto& table = program.Form1.get();
  bool ok = save(backend, table, dir, "table-start");

  table.Bet(5).click();
  table.cmd2.click();
  table.Change(2).click();
  table.Change(4).click();
  ok = save(backend, table, dir, "table-dealt") && ok;
  table.cmd3.click();
  ok = save(backend, table, dir, "table-hand-over") && ok;
  return ok ? 0 : 1;
}
