#pragma once
// The program's windows shown with real Qt widgets on the offscreen platform,
// with plain white pictures, and the table window open.

#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>

#include "platform/application.h"
#include "platform/qt/qt_backend.h"
#include "ui/program.h"

namespace naipera::test {

struct QtTableFixture : ::testing::Test {
  platform::qt::QtBackend backend{[](const platform::Picture& p) {
    QPixmap pixmap(p.width, p.height);
    pixmap.fill(Qt::white);
    return pixmap;
  }};
  platform::Application app{backend};
  std::unique_ptr<ui::Program> program;

  // Opens the table with these services.
  void open(const ui::TableServices& services) {
    backend.attach(app);
    program = std::make_unique<ui::Program>(app, services);
    program->Form1.show();
  }
  ui::TableForm& table() { return program->Form1.get(); }
  QWidget* window() { return backend.windowOf(program->Form1.get()); }
};

}  // namespace naipera::test
