#pragma once
// frmStats, "Estadísticas": the figures of the hands played since the program
// started, beside what the machine's exact odds expect at the bets played; a
// bar chart of the outcomes and a line of the credit. It follows the game
// while it is open.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/game_statistics.h"
#include "core/machine_return.h"
#include "platform/chart.h"
#include "platform/form.h"

namespace naipera::ui {

// Names of the outcomes as the window shows them, lowest first.
const std::array<std::string, core::kOutcomeCount>& outcomeNames();

class StatisticsForm : public platform::Form {
 public:
  using MachineReturnSource = std::function<const core::MachineReturn&()>;
  StatisticsForm(platform::Application& app, core::GameStatistics& statistics, MachineReturnSource machineReturn);
  ~StatisticsForm() override;

  platform::Label lblHands, lblBet, lblWon, lblReturn, lblExpected, lblOutcomes, lblCredit;
  platform::TextField txtHands, txtBet, txtWon, txtReturn, txtExpected;
  platform::BarChart chtOutcomes;
  platform::LineChart chtCredit;
  platform::Button cmdClose;

  // Shows the figures as they stand now.
  void refresh();

 private:
  core::GameStatistics& statistics_;
  MachineReturnSource machineReturn_;
};

}  // namespace naipera::ui
