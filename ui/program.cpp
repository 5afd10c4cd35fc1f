#include "ui/program.h"

namespace naipera::ui {

Program::Program(platform::Application& app, TableServices services)
    : Form1(app, [this] { return std::make_unique<TableForm>(app_, services_); }),
      app_(app),
      services_(std::move(services)) {
  services_.showWindow = [this](const std::string& name) { showWindow(name); };
}

void Program::start() { Form1.show(); }

void Program::showWindow(const std::string&) {}

}  // namespace naipera::ui
