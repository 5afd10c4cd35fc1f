#pragma once
// The program's windows, each in the slot that creates it on first show and
// drops it on unload, and the order in which the program starts.

#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "ui/table_form.h"
#include "ui/table_services.h"

namespace naipera::ui {

class Program {
 public:
  Program(platform::Application& app, TableServices services);

  // Shows the first window.
  void start();
  // Opens one of the windows by its name; unknown names are ignored.
  void showWindow(const std::string& name);

  platform::Application& app() { return app_; }
  platform::FormSlot<TableForm> Form1;

 private:
  platform::Application& app_;
  TableServices services_;
};

}  // namespace naipera::ui
