// Naipera: starts the Qt backend and the program's first window.

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/program_media.h"
#include "app/qt_program.h"
#include "naipera_version.h"
#include "platform/application.h"
#include "platform/os/folders.h"
#include "platform/qt/qt_backend.h"
#include "ui/program.h"


namespace {

// `naipera --check-data` reports the program folder and whether each data file
// is in it, then ends: 0 when all are there, 1 when one is missing. The tests of
// an installed tree run it.
int reportDataFiles() {
  const std::filesystem::path folder = naipera::platform::os::programFolder();
  std::printf("program folder: %s\n", folder.c_str());
  bool all = true;
  for (const char* name : {"cointosspoker.wav", "cointosspoker2.wav", "last_ride_in.mid"}) {
    const bool found = std::filesystem::is_regular_file(folder / name);
    std::printf("%s: %s\n", name, found ? "found" : "missing");
    all = all && found;
  }
  return all ? 0 : 1;
}

// Qt aborts when its platform finds no display; say why in one line instead.
// Platforms that draw into memory or straight to the screen need none.
bool displayAvailable() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform) return false;
  const std::string_view name = std::string_view(platform).substr(0, std::string_view(platform).find_first_of(":;"));
  for (std::string_view headless : {"offscreen", "minimal", "minimalegl", "linuxfb", "eglfs", "vnc", "vkkhrdisplay"})
    if (name == headless) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!displayAvailable()) {
    std::fputs("naipera: no display found (DISPLAY and WAYLAND_DISPLAY are unset)\n", stderr);
    return 1;
  }
  QApplication qapp(argc, argv);
  QApplication::setApplicationName("naipera");
  QApplication::setApplicationDisplayName("Naipera");
  QApplication::setApplicationVersion(QString::fromUtf8(naipera::kVersion.data(), naipera::kVersion.size()));
  // Ties the windows to the launcher and its icon on Wayland.
  QGuiApplication::setDesktopFileName("org.example.Naipera");
  if (QApplication::arguments().contains(QStringLiteral("--check-data"))) return reportDataFiles();
  naipera::app::prepareQtApplication();

  naipera::platform::qt::QtBackend backend(naipera::app::loadPicture);
  naipera::platform::Application app(backend);
  backend.attach(app);
  naipera::app::configureBackend(backend);

  naipera::ui::Program program(app, naipera::ui::TableServices{});
  program.start();
  // The splash is drawn first; the sound (soundfont, audio output) gets ready
  // while it shows, long before the table asks for music.
  QApplication::processEvents();
  naipera::app::ProgramMedia media(app, naipera::platform::os::programFolder());
  media.wire(program.tableServices());
  if (app.ended()) return 0;
  return QApplication::exec();
}
