// Escape and Enter in the windows beside the table: Escape leaves each one by
// the button that leaves it, Enter presses its default button, and a window
// without such a button takes neither key.

#include <functional>
#include <string>

#include "program_fixture.h"

namespace naipera::ui::test {
namespace {

struct WindowKeys : ProgramFixture {};

struct KeyCase {
  const char* window;
  std::function<platform::FormSlotBase&(Program&)> open;
  std::function<bool(platform::Form&)> press;
  // The window's state after the key, and the window then visible beside the table.
  std::string after;
  std::function<platform::FormSlotBase&(Program&)> then;
};

platform::FormSlotBase& opened(Program& p, TableWindow window, platform::FormSlotBase& slot) {
  p.showWindow(window);
  return slot;
}

TEST_F(WindowKeys, EscapeLeavesAndEnterPressesTheDefaultButton) {
  auto escape = [](platform::Form& f) { return f.pressEscape(); };
  auto enter = [](platform::Form& f) { return f.pressEnter(); };
  auto stats = [](Program& p) -> platform::FormSlotBase& { return opened(p, TableWindow::frmStats, p.frmStats); };
  auto strategy = [](Program& p) -> platform::FormSlotBase& { return opened(p, TableWindow::frmStrategy, p.frmStrategy); };
  auto analysis = [](Program& p) -> platform::FormSlotBase& { return opened(p, TableWindow::frmAnalysis, p.frmAnalysis); };
  auto about = [](Program& p) -> platform::FormSlotBase& { return opened(p, TableWindow::Form2, p.Form2); };
  auto thanks = [](Program& p) -> platform::FormSlotBase& { return opened(p, TableWindow::frmThanx, p.frmThanx); };
  auto payTable = [](Program& p) -> platform::FormSlotBase& { return opened(p, TableWindow::Form3, p.Form3); };
  auto rules = [](Program& p) -> platform::FormSlotBase& { return opened(p, TableWindow::GameRules, p.GameRules); };
  auto firstPage = [](Program& p) -> platform::FormSlotBase& {
    p.showWindow(TableWindow::GameRules);
    p.GameRules->Label2.click();
    return p.GameRules2;
  };
  auto rulesStart = [](Program& p) -> platform::FormSlotBase& { return p.GameRules; };
  auto secondPage = [](Program& p) -> platform::FormSlotBase& { return p.GameRules1a; };
  const KeyCase cases[] = {
      {"Estadísticas", stats, escape, "absent", nullptr},
      {"Estadísticas", stats, enter, "absent", nullptr},
      {"Estrategia", strategy, escape, "absent", nullptr},
      {"Estrategia", strategy, enter, "absent", nullptr},
      {"Análisis", analysis, escape, "absent", nullptr},
      {"Análisis", analysis, enter, "absent", nullptr},
      {"about", about, escape, "absent", nullptr},
      {"acknowledgements", thanks, escape, "absent", nullptr},
      {"pay table", payTable, enter, "absent", nullptr},
      {"rules' start page", rules, escape, "absent", nullptr},
      {"rules' first page, Escape goes back", firstPage, escape, "absent", rulesStart},
      {"rules' first page, Enter goes on", firstPage, enter, "hidden", secondPage},
  };
  for (const KeyCase& c : cases) {
    ProgramRun run;
    run.startToTable();
    platform::FormSlotBase& slot = c.open(run.program);
    ASSERT_TRUE(slot.visible()) << c.window;
    // The keys go to the window in front, the one just opened.
    ASSERT_NE(run.front(), nullptr);
    platform::Form& form = const_cast<platform::Form&>(*run.front());
    EXPECT_TRUE(c.press(form)) << c.window;
    EXPECT_EQ(ProgramRun::stateOf(slot), c.after) << c.window;
    if (c.then) {
      EXPECT_TRUE(c.then(run.program).visible()) << c.window;
    }
  }
}

// The cheat dialog: Escape is "Cancelar", which closes it and puts the
// counter back to "0", as the button does.
TEST_F(WindowKeys, EscapeCancelsTheHiddenDialog) {
  TableForm& table = startToTable();
  program.EasterForm.show();
  ASSERT_TRUE(program.EasterForm.visible());
  EXPECT_TRUE(program.EasterForm->pressEscape());
  EXPECT_FALSE(program.EasterForm.exists());
  EXPECT_EQ(table.controlsForTests().Easter.text(), "0");
}

// The table has neither: its keys are the game's own.
TEST_F(WindowKeys, TheTableTakesNeitherKey) {
  TableForm& table = startToTable();
  EXPECT_FALSE(table.pressEscape());
  EXPECT_FALSE(table.pressEnter());
  EXPECT_TRUE(program.Form1.visible());
}

}  // namespace
}  // namespace naipera::ui::test
