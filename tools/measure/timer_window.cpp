// The yardsticks for the idle measurements: a bare Qt window, and the same
// window whose only work is an empty timer every 10 ms, as often as a 1 ms
// window timer of the table ticks while it runs. What the second costs idle
// is what 100 wake-ups a second of a Qt event loop cost on the machine,
// before any work of the game's.
//
//   naipera-timer-window [interval ms]    (default 10; 0: no timer at all)
//   (measured by tools/measure/measure.sh)

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int interval = argc > 1 ? std::atoi(argv[1]) : 10;
  QWidget window;
  window.setWindowTitle(QStringLiteral("naipera-timer-window"));
  window.resize(540, 422);
  window.show();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [] {});
  if (interval > 0) timer.start(interval);
  return QApplication::exec();
}
