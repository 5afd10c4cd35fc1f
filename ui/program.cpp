/*
 * Wires the windows together: each slot gets a factory that builds its window, where needed with
 * the slots it leads to, and the services get callbacks that lead from the table back here. Played
 * hands flow into the statistics, and a changed situation is stored and then announced to the
 * strategy and analysis windows. The factories run on first show, so a window can be given a slot
 * declared after its own.
 */
#include "ui/program.h"

namespace naipera::ui {

namespace {

using Page = RulesPageForm;

// A rules page: each step hides or unloads this page first, then shows the next.
template <class Back, class Forward>
platform::FormSlot<Page> pageSlot(platform::Application& app, int index, Back back, Forward forward) {
  // The factory can run again after an unload, so it keeps its own back and forward and passes
  // copies on rather than moving them.
  return platform::FormSlot<Page>(app, [&app, index, back, forward] {
    return std::make_unique<Page>(app, rulesPages()[static_cast<std::size_t>(index)], back, forward);
  });
}

}  // namespace

// The factories read app_ and services_ through this, though both are set after the slots; that
// holds as long as no slot is shown before the constructor ends.
Program::Program(platform::Application& app, TableServices services, StatisticsForm::MachineReturnSource machineReturn)
    : machineReturn_(std::move(machineReturn)),
      Form4(app, [this] { return std::make_unique<SplashForm>(app_, Form1); }),
      Form1(app, [this] { return std::make_unique<TableForm>(app_, services_); }),
      GameRules(app, [this] { return std::make_unique<RulesStartForm>(app_, GameRules2, Form1); }),
      GameRules2(pageSlot(
          app, 0,
          [this](Page& page) {
            // Going back from the first page drops it, while moves between pages only hide, so a
            // page left that way keeps its window.
            page.unload();
            GameRules.show();
          },
          [this](Page& page) {
            page.hide();
            GameRules1a.show();
          })),
      GameRules1a(pageSlot(
          app, 1,
          [this](Page& page) {
            page.hide();
            GameRules2.show();
          },
          [this](Page& page) {
            page.hide();
            GameRules1b.show();
          })),
      GameRules1b(pageSlot(
          app, 2,
          [this](Page& page) {
            page.hide();
            GameRules1a.show();
          },
          [this](Page& page) {
            page.hide();
            GameRules1c.show();
          })),
      GameRules1c(pageSlot(
          app, 3,
          [this](Page& page) {
            page.hide();
            GameRules1b.show();
          },
          // "Fin": every page goes, and the start page, only hidden, comes back.
          [this](Page&) {
            GameRules1c.unload();
            GameRules1a.unload();
            GameRules1b.unload();
            GameRules2.unload();
            GameRules.show();
          })),
      Form3(app, [this] { return std::make_unique<PayTableForm>(app_, Form1); }),
      Form2(app, [this] { return std::make_unique<AboutForm>(app_, Form1); }),
      frmThanx(app, [this] { return std::make_unique<ThanksForm>(app_); }),
      EasterForm(app, [this] { return std::make_unique<CheatForm>(app_, cheatReach()); }),
      PortraitForm(app,
                   [this] { return std::make_unique<MakerPortraitForm>(app_, [this] { backToCheatDialog(); }); }),
      frmStats(app, [this] { return std::make_unique<StatisticsForm>(app_, statistics_, machineReturn_); }),
      frmStrategy(app, [this] { return std::make_unique<StrategyForm>(app_, situation_); }),
      frmAnalysis(app, [this] { return std::make_unique<AnalysisForm>(app_, situation_); }),
      app_(app),
      services_(std::move(services)) {
  // Set after the move, so these three replace whatever the caller put there.
  services_.showWindow = [this](TableWindow window) { showWindow(window); };
  services_.handPlayed = [this](const core::PlayedHand& hand) { statistics_.record(hand); };
  services_.situationChanged = [this](const TableSituation& situation) {
    // An unchanged situation ends here, which spares the open windows a needless follow().
    if (situation == situation_) return;
    situation_ = situation;
    // follow() takes no argument, so the situation is stored first; a window that does not exist
    // gives null and is passed over.
    if (StrategyForm* strategy = frmStrategy.peek()) strategy->follow();
    if (AnalysisForm* analysis = frmAnalysis.peek()) analysis->follow();
  };
}

void Program::start() { Form4.show(); }

CheatReach Program::cheatReach() {
  return {.table = [this]() -> std::optional<CheatedTable> {
            // Looked up at each call, so the dialog reaches the table that exists then, or gets
            // nullopt.
            if (TableForm* table = Form1.peek()) return table->cheatedTable();
            return std::nullopt;
          },
          .showPortrait = [this] { PortraitForm.show(); }};
}

void Program::backToCheatDialog() {
  EasterForm.show();
  // Comes after show(), which creates the window if the slot has none.
  EasterForm->TxtEaster.setText("");
}

void Program::showWindow(TableWindow window) {
  switch (window) {
    case TableWindow::GameRules: return GameRules.show();
    case TableWindow::Form3: return Form3.show();
    case TableWindow::frmThanx: return frmThanx.show();
    case TableWindow::Form2: return Form2.show();
    case TableWindow::EasterForm: return EasterForm.show();
    case TableWindow::frmStats: return frmStats.show();
    case TableWindow::frmStrategy: return frmStrategy.show();
    case TableWindow::frmAnalysis: return frmAnalysis.show();
  }
}

}  // namespace naipera::ui
