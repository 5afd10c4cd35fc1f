// The yardstick for the idle measurements: a bare Qt window whose only work
// is an empty timer every 10 ms, as often as the table's out-of-credit check
// ticks. What it costs idle is what 100 wake-ups a second of a Qt event loop
// cost on the machine, before any work of the game's.
//
//   naipera-timer-window          (measured by tools/measure/measure.sh)

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("naipera-timer-window"));
  window.resize(540, 422);
  window.show();
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [] {});
  timer.start(10);
  return QApplication::exec();
}
