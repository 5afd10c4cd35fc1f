// Naipera: starts the Qt backend and the program's first window.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSocketNotifier>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/address_space.h"
#include "app/display_check.h"
#include "app/gtk_inside_the_game.h"
#include "app/program_media.h"
#include "app/qt_program.h"
#include "naipera_version.h"
#include "platform/application.h"
#include "platform/os/folders.h"
#include "platform/os/shown_argument.h"
#include "platform/os/standard_output.h"
#include "platform/qt/qt_backend.h"
#include "ui/program.h"


namespace {

// `naipera --check-data` reports the program folder and whether each data file
// is in it, then ends: 0 when all are there, 1 when one is missing. It needs no
// display; the tests of an installed tree and of the package run it.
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

// An argument as a message quotes it: cut to a sensible length, unprintable
// bytes escaped.
QString shown(const QString& argument) {
  return QString::fromStdString(naipera::platform::os::shownArgument(argument.toLocal8Bit().toStdString()));
}

// The parser's own message, with the unknown options it names shown as above
// (the first few of them: "-xyz..." is one unknown option a letter).
QString parseError(const QCommandLineParser& parser) {
  const QStringList unknown = parser.unknownOptionNames();
  if (unknown.isEmpty()) return parser.errorText();
  if (unknown.size() == 1) return QString("Unknown option '%1'.").arg(shown(unknown.constFirst()));
  constexpr qsizetype kNamed = 8;
  QStringList names;
  for (qsizetype i = 0; i < std::min(unknown.size(), kNamed); ++i) names << shown(unknown[i]);
  if (unknown.size() > kNamed) names << "…";
  return QString("Unknown options: %1.").arg(names.join(", "));
}

// SIGTERM (the session ending, `kill`) ends the game as "Salir" does, with
// 0: the handler only wakes the event loop through a socket pair.
int termSockets[2] = {-1, -1};

void wakeOnTerm(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(termSockets[1], &byte, 1);
}

void endOnTerm(naipera::platform::Application& app, QObject& parent) {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, termSockets) != 0) return;
  auto* notifier = new QSocketNotifier(termSockets[0], QSocketNotifier::Read, &parent);
  QObject::connect(notifier, &QSocketNotifier::activated, [&app] { app.endProgram(); });
  struct sigaction action {};
  action.sa_handler = wakeOnTerm;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
}

void nameTheProgram() {
  QCoreApplication::setApplicationName("naipera");
  QCoreApplication::setApplicationVersion(QString::fromUtf8(naipera::kVersion.data(), naipera::kVersion.size()));
}

// The command line, read before any window system is touched: --help,
// --version and --check-data answer and end without a display. Returns the
// exit code when the program ends here, nothing when the game should start.
std::optional<int> runCommandLine(int argc, char** argv) {
  const QCoreApplication core(argc, argv);
  nameTheProgram();
  QCommandLineParser parser;
  parser.setApplicationDescription("Naipera, a five-card draw poker machine. With no option the game starts.");
  // Help and version as plain options: Qt's own would also offer --help-all,
  // the options of the window system, which are not read this early.
  const QCommandLineOption help({"h", "help"}, "Print these options and end.");
  const QCommandLineOption version({"v", "version"}, "Print the version and end.");
  const QCommandLineOption checkData(
      "check-data",
      "Print the folder of the game's data files and whether each one is there, then end: 0 when all are there, 1 "
      "otherwise.");
  parser.addOptions({help, version, checkData});
  // Exit code 2 for a wrong command line, as the usual command-line tools do.
  auto usageError = [&parser](const QString& error) {
    std::fprintf(stderr, "naipera: %s\n\n%s", qPrintable(error), qPrintable(parser.helpText()));
    return 2;
  };
  if (!parser.parse(QCoreApplication::arguments())) return usageError(parseError(parser));
  if (!parser.positionalArguments().isEmpty()) {
    return usageError(QString("unexpected argument '%1'.").arg(shown(parser.positionalArguments().constFirst())));
  }
  if (parser.isSet(help)) {
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                qPrintable(QCoreApplication::applicationVersion()));
    return 0;
  }
  if (parser.isSet(checkData)) return reportDataFiles();
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  naipera::app::fitMemoryPoolsToAddressLimit();
  if (const std::optional<int> code = runCommandLine(argc, argv)) {
    return naipera::platform::os::finishStandardOutput("naipera", *code);
  }
  // Qt alone decides which window system it opens and connects to it; when it
  // cannot, the guard ends the program with one line and 1.
  naipera::app::PlatformStartGuard platformStart(naipera::app::DisplayEnvironment::fromProcess());
  const naipera::app::GtkInsideTheGame gtk;
  QApplication qapp(argc, argv);
  platformStart.opened();
  naipera::app::endWithOneWhenTheDisplayIsLost();
  nameTheProgram();
  // No application display name: Qt would add it to every window's title,
  // and each window's title is its caption alone.
  // Ties the windows to the launcher and its icon on Wayland.
  constexpr std::string_view appId = naipera::kAppId;
  QGuiApplication::setDesktopFileName(QString::fromUtf8(appId.data(), static_cast<qsizetype>(appId.size())));
  naipera::app::prepareQtApplication();

  naipera::platform::qt::QtBackend backend(naipera::app::loadPicture);
  naipera::platform::Application app(backend);
  backend.attach(app);
  endOnTerm(app, qapp);
  naipera::app::configureBackend(backend);
  backend.setUrlOpener([&gtk](const QUrl& link) { gtk.asFound([&link] { QDesktopServices::openUrl(link); }); });

  naipera::ui::Program program(app, naipera::ui::TableServices{});
  program.start();
  // The splash is drawn first; the sound (soundfont, audio output) gets ready
  // while it shows, long before the table asks for music.
  QApplication::processEvents();
  naipera::app::ProgramMedia media(app, naipera::platform::os::programFolder());
  media.wire(program.tableServices());
  if (app.ended()) return 0;
  const int code = QApplication::exec();
  // The table has closed. A sound server that hangs can hold the closing of
  // the sound device for good; the program then ends without it, and without
  // the destructors and exit handlers that might wait on the sound libraries.
  if (!media.engine().stopOutput()) {
    std::fflush(nullptr);
    std::quick_exit(code);
  }
  return code;
}
