#pragma once
// The program's windows, each in the slot that creates it on first show and
// drops it on unload, and the order in which the program starts.

#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "ui/about_form.h"
#include "ui/easter_form.h"
#include "ui/pay_table_form.h"
#include "ui/portrait_form.h"
#include "ui/rules_forms.h"
#include "ui/splash_form.h"
#include "ui/table_form.h"
#include "ui/table_services.h"
#include "ui/thanks_form.h"

namespace naipera::ui {

class Program {
 public:
  Program(platform::Application& app, TableServices services);

  // The services the table window gets when it is created; they may be
  // completed after start(), before the splash hands over.
  TableServices& tableServices() { return services_; }

  // Shows the splash, which gives way to the table after three seconds.
  void start();
  // Opens one of the windows by its name; unknown names are ignored.
  void showWindow(const std::string& name);

  platform::Application& app() { return app_; }

  platform::FormSlot<SplashForm> Form4;
  platform::FormSlot<TableForm> Form1;
  platform::FormSlot<RulesStartForm> GameRules;
  platform::FormSlot<RulesPageForm> GameRules2, GameRules1a, GameRules1b, GameRules1c;
  platform::FormSlot<PayTableForm> Form3;
  platform::FormSlot<AboutForm> Form2;
  platform::FormSlot<ThanksForm> frmThanx;
  platform::FormSlot<CheatForm> EasterForm;
  platform::FormSlot<MakerPortraitForm> PortraitForm;

 private:
  platform::Application& app_;
  TableServices services_;
};

}  // namespace naipera::ui
