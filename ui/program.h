#pragma once
// The program's windows, each in the slot that creates it on first show and
// drops it on unload, and the order in which the program starts.

#include "platform/application.h"
#include "platform/form.h"
#include "ui/about_form.h"
#include "ui/analysis_form.h"
#include "ui/easter_form.h"
#include "ui/pay_table_form.h"
#include "ui/portrait_form.h"
#include "ui/rules_forms.h"
#include "ui/splash_form.h"
#include "ui/statistics_form.h"
#include "ui/strategy_form.h"
#include "ui/table_form.h"
#include "ui/table_services.h"
#include "ui/thanks_form.h"

namespace naipera::ui {

class Program {
  // First, so that they outlive every window that shows them.
  core::GameStatistics statistics_;
  StatisticsForm::MachineReturnSource machineReturn_;
  TableSituation situation_;

 public:
  // `machineReturn` gives the machine's exact return for the statistics;
  // by default the figures computed when the program was built.
  Program(platform::Application& app, TableServices services,
          StatisticsForm::MachineReturnSource machineReturn = core::builtInMachineReturn);

  // The services the table window gets when it is created; they may be
  // completed after start(), before the splash hands over.
  TableServices& tableServices() { return services_; }

  // Shows the splash, which gives way to the table after three seconds.
  void start();
  // Opens one of the windows that the table asks for.
  void showWindow(TableWindow window);

  platform::Application& app() { return app_; }
  // The hands played since the program started.
  core::GameStatistics& statistics() { return statistics_; }

  platform::FormSlot<SplashForm> Form4;
  platform::FormSlot<TableForm> Form1;
  platform::FormSlot<RulesStartForm> GameRules;
  platform::FormSlot<RulesPageForm> GameRules2, GameRules1a, GameRules1b, GameRules1c;
  platform::FormSlot<PayTableForm> Form3;
  platform::FormSlot<AboutForm> Form2;
  platform::FormSlot<ThanksForm> frmThanx;
  platform::FormSlot<CheatForm> EasterForm;
  platform::FormSlot<MakerPortraitForm> PortraitForm;
  platform::FormSlot<StatisticsForm> frmStats;
  platform::FormSlot<StrategyForm> frmStrategy;
  platform::FormSlot<AnalysisForm> frmAnalysis;

 private:
  CheatReach cheatReach();
  void backToCheatDialog();

  platform::Application& app_;
  TableServices services_;
};

}  // namespace naipera::ui
