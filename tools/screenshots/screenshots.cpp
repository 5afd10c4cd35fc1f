// Writes a PNG of every window of the program, as the player sees it, into
// the folder named on the command line. Runs on any Qt platform, the
// offscreen one included: QT_QPA_PLATFORM=offscreen naipera-screenshots out/
// With --dark the windows are drawn under a dark desktop palette, as a
// player with a dark theme sees them.
//
// A hand is played on the table first, so that cards show; then a few more
// with the trainer's advice, so that the statistics have figures to show.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <string>

#include "app/qt_program.h"
#include "tools/screenshots/dark_palette.h"
#include "platform/application.h"
#include "platform/qt/qt_backend.h"
#include "ui/program.h"

namespace {

bool save(naipera::platform::qt::QtBackend& backend, const naipera::platform::Form& form, const QDir& dir,
          const QString& name) {
  QWidget* window = backend.windowOf(form);
  QApplication::processEvents();
  const QString path = dir.filePath(name + ".png");
  const bool ok = window->grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  naipera::app::prepareQtApplication();
  QStringList args = QApplication::arguments().mid(1);
  if (args.removeAll(QStringLiteral("--dark")) > 0) QApplication::setPalette(naipera::tools::darkDesktopPalette());
  const QDir dir(args.isEmpty() ? QStringLiteral("screenshots") : args.first());
  QDir().mkpath(dir.path());

  naipera::platform::qt::QtBackend backend(naipera::app::loadPicture);
  naipera::platform::Application app(backend);
  backend.attach(app);
  naipera::app::configureBackend(backend);
  naipera::ui::Program program(app, naipera::ui::TableServices{});
  program.start();
  bool ok = save(backend, program.Form4.get(), dir, "splash");
  // The splash's timer, without waiting for it.
  app.dispatchInput([&program] { program.Form4->Timer1.onTick(); });
  auto& table = program.Form1.get();
  // Played through the same named controls as the tests use.
  const auto controls = table.controlsForTests();
  ok = save(backend, table, dir, "table-start") && ok;

  controls.Bet(5).click();
  controls.cmd2.click();
  controls.Change(2).click();
  controls.Change(4).click();
  ok = save(backend, table, dir, "table-dealt") && ok;
  controls.cmd3.click();
  ok = save(backend, table, dir, "table-hand-over") && ok;

  // Every other window, each shown on its own.
  const auto shoot = [&](naipera::platform::FormSlotBase& slot, auto& form, const char* name) {
    slot.show();
    ok = save(backend, form, dir, name) && ok;
    slot.hide();
  };
  shoot(program.GameRules, program.GameRules.get(), "rules-start");
  shoot(program.GameRules2, program.GameRules2.get(), "rules-page1");
  shoot(program.GameRules1a, program.GameRules1a.get(), "rules-page2");
  shoot(program.GameRules1b, program.GameRules1b.get(), "rules-page3");
  shoot(program.GameRules1c, program.GameRules1c.get(), "rules-page4");
  shoot(program.Form3, program.Form3.get(), "pay-table");
  shoot(program.Form2, program.Form2.get(), "about");
  shoot(program.frmThanx, program.frmThanx.get(), "thanks");
  shoot(program.EasterForm, program.EasterForm.get(), "cheat-dialog");
  shoot(program.PortraitForm, program.PortraitForm.get(), "portrait");

  // Thirty hands at bet 1 cannot take the credit of 100 below zero, so no
  // message box stops the run.
  for (int hand = 0; hand < 30; ++hand) {
    controls.cmd1.click();
    controls.Bet(1).click();
    controls.cmd2.click();
    controls.menu.Advice.click();
    controls.cmd3.click();
  }
  shoot(program.frmStats, program.frmStats.get(), "statistics");
  // The strategy card with the line of a dealt hand marked.
  controls.cmd1.click();
  controls.Bet(1).click();
  controls.cmd2.click();
  shoot(program.frmStrategy, program.frmStrategy.get(), "strategy");
  // The analysis of the same hand, with a card marked.
  controls.Change(5).click();
  shoot(program.frmAnalysis, program.frmAnalysis.get(), "analysis");
  return ok ? 0 : 1;
}
