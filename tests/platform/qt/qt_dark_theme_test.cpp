// The windows under a dark desktop palette, drawn with the program's own
// pictures on the offscreen platform: every text must stand out from what
// lies behind it by a contrast of at least 4.5:1, and the pay table's grid
// lines must show.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/qt_program.h"
#include "platform/application.h"
#include "platform/qt/qt_backend.h"
#include "tools/screenshots/dark_palette.h"
#include "ui/program.h"

namespace naipera {
namespace {

// The relative luminance and contrast ratio of the web's accessibility guidelines.
double luminance(QRgb c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, MatchesTheKnownRatios) {
  EXPECT_NEAR(contrast(qRgb(0, 0, 0), qRgb(255, 255, 255)), 21.0, 0.01);
  EXPECT_NEAR(contrast(qRgb(255, 255, 255), qRgb(138, 195, 239)), 1.886, 0.001);
}

// The contrast of a widget's text against what lies behind it: the window is
// drawn with and without the text; where they differ the text is. Its colour
// is the one that stands out most there, and it is measured against the
// background pixels around it, the darkest or lightest few left out.
double textContrast(QWidget* window, QWidget* widget, const std::function<void(bool)>& showText) {
  const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
  showText(true);
  const QImage with = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  showText(false);
  const QImage without = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  showText(true);
  QRgb ink = 0;
  double strongest = 0;
  std::vector<QPoint> textPixels;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      textPixels.push_back({x, y});
      const double c = contrast(with.pixel(x, y), without.pixel(x, y));
      if (c > strongest) strongest = c, ink = with.pixel(x, y);
    }
  }
  if (textPixels.empty()) return 0;
  std::vector<double> ratios;
  for (const QPoint& p : textPixels) ratios.push_back(contrast(ink, without.pixel(p)));
  std::sort(ratios.begin(), ratios.end());
  return ratios[ratios.size() / 20];
}

struct QtDarkTheme : ::testing::Test {
  static void SetUpTestSuite() {
    app::prepareQtApplication();
    QApplication::setPalette(tools::darkDesktopPalette());
  }

  platform::qt::QtBackend backend{app::loadPicture};
  platform::Application application{backend};
  ui::Program program{application, ui::TableServices{}};

  void SetUp() override {
    backend.attach(application);
    app::configureBackend(backend);
  }

  // Every text of a window, each with its contrast. Text laid on a picture
  // is drawn in the same fixed colour whatever the palette.
  void expectReadable(platform::Form& form, const platform::Label* onPicture = nullptr) {
    QWidget* window = backend.windowOf(form);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (!w->isVisible() || w->window() != window) continue;
      if (onPicture && w == backend.widgetOf(*onPicture)) {
        EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(Qt::black)) << form.name();
        continue;
      }
      std::function<void(bool)> showText;
      if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().trimmed().isEmpty()) {
        const QString text = label->text();
        showText = [label, text](bool on) { label->setText(on ? text : QString()); };
      } else if (auto* button = qobject_cast<QPushButton*>(w); button && button->isEnabled()) {
        const QString text = button->text();
        showText = [button, text](bool on) { button->setText(on ? text : QString()); };
      } else if (auto* field = qobject_cast<QLineEdit*>(w); field && !field->text().trimmed().isEmpty() &&
                                                             field->palette().color(QPalette::Text) !=
                                                                 field->palette().color(QPalette::Base)) {
        const QString text = field->text();
        showText = [field, text](bool on) { field->setText(on ? text : QString()); };
      } else {
        continue;
      }
      const double ratio = textContrast(window, w, showText);
      const QString shown = qobject_cast<QLabel*>(w)        ? qobject_cast<QLabel*>(w)->text()
                            : qobject_cast<QPushButton*>(w) ? qobject_cast<QPushButton*>(w)->text()
                                                            : qobject_cast<QLineEdit*>(w)->text();
      EXPECT_GE(ratio, 4.5) << form.name() << ": \"" << shown.simplified().toStdString() << "\"";
    }
  }
};

TEST_F(QtDarkTheme, EveryTextOfEveryWindowStandsOut) {
  program.start();
  expectReadable(program.Form4.get(), &program.Form4->Label1);
  program.Form1.show();
  auto& table = program.Form1.get();
  table.controlsForTests().Bet(2).click();
  table.controlsForTests().cmd2.click();
  table.controlsForTests().Change(1).click();
  table.controlsForTests().cmd3.click();
  expectReadable(table);
  struct Window {
    platform::FormSlotBase& slot;
    std::function<platform::Form&()> form;
  };
  const std::vector<Window> windows{
      {program.GameRules, [&]() -> platform::Form& { return program.GameRules.get(); }},
      {program.GameRules2, [&]() -> platform::Form& { return program.GameRules2.get(); }},
      {program.GameRules1a, [&]() -> platform::Form& { return program.GameRules1a.get(); }},
      {program.GameRules1b, [&]() -> platform::Form& { return program.GameRules1b.get(); }},
      {program.GameRules1c, [&]() -> platform::Form& { return program.GameRules1c.get(); }},
      {program.Form3, [&]() -> platform::Form& { return program.Form3.get(); }},
      {program.Form2, [&]() -> platform::Form& { return program.Form2.get(); }},
      {program.frmThanx, [&]() -> platform::Form& { return program.frmThanx.get(); }},
      {program.EasterForm, [&]() -> platform::Form& { return program.EasterForm.get(); }},
      {program.PortraitForm, [&]() -> platform::Form& { return program.PortraitForm.get(); }},
  };
  for (const Window& w : windows) {
    w.slot.show();
    expectReadable(w.form(), &w.form() == program.PortraitForm.peek() ? &program.PortraitForm->Label1 : nullptr);
    w.slot.hide();
  }
}

TEST_F(QtDarkTheme, ThePayTableHeadsLeaveTheGridLinesToBeSeen) {
  program.Form3.show();
  QWidget* window = backend.windowOf(program.Form3.get());
  QApplication::processEvents();
  const QImage image = window->grab().toImage();
  QWidget* client = window->findChild<QWidget*>("naiperaClient");
  ASSERT_NE(client, nullptr);
  const QPoint origin = client->mapTo(window, QPoint(0, 0));
  // The line under the two-line head "Escalera Sucia", across the head's column.
  const int y = origin.y() + platform::qt::pixels(2760);
  int dark = 0;
  for (int x = origin.x() + 2; x < origin.x() + platform::qt::pixels(1080) - 2; ++x) {
    dark += luminance(image.pixel(x, y)) < 0.05;
  }
  EXPECT_GE(dark, platform::qt::pixels(1080) - 6) << "the head covers its grid line";
}

}  // namespace
}  // namespace naipera
