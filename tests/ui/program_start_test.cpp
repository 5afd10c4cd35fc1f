/*
 * Follows the program from its splash to its end on a virtual clock. Starting shows Form4, whose
 * timer replaces it with the table in Form1; from there the menu and showWindow open the other
 * windows. Closing the table ends the application, while closing another window does not. The
 * tests read the slots and the backend's window order, and go through live() where a window must
 * already exist, so that looking never opens one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/caption_layout.h"
#include "program_fixture.h"

namespace naipera::ui::test {
namespace {

using ProgramStart = ProgramFixture;

// Calls start() itself, since startToTable() would skip the time in which the splash is showing.
TEST_F(ProgramStart, TheSplashGivesWayToTheTableAfterThreeSeconds) {
  program.start();
  ASSERT_TRUE(program.Form4.visible());
  EXPECT_TRUE(live(program.Form4).Timer1.enabled());
  EXPECT_FALSE(program.Form1.exists());

  // Stops one millisecond short, then takes the last one, which pins the change to exactly
  // kShowMs.
  backend.advance(SplashForm::kShowMs - 1);
  EXPECT_FALSE(program.Form1.exists());
  EXPECT_TRUE(program.Form4.visible());

  backend.advance(1);
  EXPECT_FALSE(program.Form4.exists());
  ASSERT_TRUE(program.Form1.visible());
  EXPECT_EQ(frontName(), "Form1");
  EXPECT_EQ(live(program.Form1).controlsForTests().PlayerMoney.text(), "100");

  // The splash never comes back, and the table stays the only window.
  const TableForm* table = program.Form1.peek();
  // Long enough for ten more splash periods, so a timer still running would show itself by a
  // second window or a new table.
  backend.advance(10 * SplashForm::kShowMs);
  EXPECT_FALSE(program.Form4.exists());
  EXPECT_EQ(program.Form1.peek(), table);
  EXPECT_EQ(backend.zOrder().size(), 1u);
  EXPECT_FALSE(app.ended());
}

// True when `inner` lies wholly inside `outer`.
bool within(const platform::Rect& inner, const platform::Rect& outer) {
  // Shared edges count as inside, so a rectangle lies within itself.
  return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

// Strict comparisons: rectangles that only touch do not overlap. With one spanning 0 to 10 and the
// other starting at 10, the test 10 < 10 fails.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

TEST_F(ProgramStart, TheSplashShowsTheNamesOverItsWoodWithoutFrameOrTaskbarEntry) {
  program.start();
  SplashForm& splash = live(program.Form4);
  EXPECT_EQ(splash.caption(), "");
  EXPECT_FALSE(splash.style().controlBox);
  EXPECT_FALSE(splash.style().showInTaskbar);
  EXPECT_TRUE(splash.style().centred);

  // The wood fills the whole window, under everything else.
  const platform::Rect client{0, 0, splash.clientWidth(), splash.clientHeight()};
  // The arguments are the other way round from the checks below: here the picture must cover the
  // client area, not fit in it.
  EXPECT_TRUE(within(client, splash.Image2.place()));
  EXPECT_EQ(splash.Image2.picture()->resource, "splash_wood");
  EXPECT_TRUE(splash.Image2.stretch());
  EXPECT_EQ(splash.Image2.layer(), platform::Layer::Background);

  // The icon and the names side by side, both inside the window.
  EXPECT_EQ(splash.Image1.picture()->resource, "icon");
  EXPECT_TRUE(within(splash.Image1.place(), client));
  EXPECT_TRUE(within(splash.Label1.place(), client));
  EXPECT_FALSE(overlap(splash.Image1.place(), splash.Label1.place()));

  // The program's and the maker's names, each on a line of its own, drawn
  // on the wood; the three lines fit the label's height (a point is 20 twips).
  EXPECT_EQ(platform::wrappedCaption(splash.Label1.text()), "    Naipera\nCorvisto\ngames design");
  EXPECT_TRUE(splash.Label1.transparent());
  // At 10 points, for example, three lines would need 3 * 10 * 20 = 600 twips.
  EXPECT_LE(3 * splash.Label1.font().points * 20, splash.Label1.place().height);
}

TEST_F(ProgramStart, ClosingTheTableEndsTheProgramWithEveryOtherWindow) {
  TableForm& table = startToTable();
  // Opens the rules, the pay table, Form2 and frmThanx; the dialog follows by its key gesture, so
  // several windows are open when the table closes.
  for (platform::MenuItem* item : {&table.controlsForTests().menu.Reglasz, &table.controlsForTests().menu.Rules,
                                   &table.controlsForTests().menu.About, &table.controlsForTests().menu.Thanx})
    item->click();
  table.controlsForTests().PlayerHand.setFocus();
  table.controlsForTests().PlayerHand.keyDown(83, 2);
  table.controlsForTests().Easter.keyDown(80, 2);
  backend.advance(100);
  ASSERT_TRUE(program.EasterForm.visible());

  table.requestClose();
  EXPECT_TRUE(app.ended());
  EXPECT_TRUE(backend.quitRequested());

  // No handler of any window runs any more, and no window opens.
  live(program.Form2).Command1.click();
  EXPECT_TRUE(program.Form2.exists());
  // In a running program this button unloads the dialog. Here it must stay, which shows that the
  // click reached no handler.
  live(program.EasterForm).Command2.click();
  EXPECT_TRUE(program.EasterForm.exists());
  program.showWindow(TableWindow::frmThanx);
  program.showWindow(TableWindow::Form3);
  // While the program runs, this link opens page 1 of the rules.
  live(program.GameRules).Label2.click();
  EXPECT_FALSE(program.GameRules2.exists());
  backend.advance(1000);
  EXPECT_FALSE(program.PortraitForm.exists());
}

TEST_F(ProgramStart, EachWindowTheTableAsksForOpens) {
  startToTable();
  // The slots hold different form types, so the cases refer to them through their common base.
  struct Case {
    TableWindow window;
    platform::FormSlotBase& slot;
  };
  const std::vector<Case> cases{
      {TableWindow::GameRules, program.GameRules}, {TableWindow::Form3, program.Form3},
      {TableWindow::Form2, program.Form2},         {TableWindow::frmThanx, program.frmThanx},
      {TableWindow::EasterForm, program.EasterForm}, {TableWindow::frmStats, program.frmStats},
      {TableWindow::frmStrategy, program.frmStrategy}, {TableWindow::frmAnalysis, program.frmAnalysis},
  };
  for (const Case& c : cases) {
    // Checking before the call also catches an earlier request that opened this window by mistake.
    EXPECT_FALSE(c.slot.visible()) << static_cast<int>(c.window);
    program.showWindow(c.window);
    EXPECT_TRUE(c.slot.visible()) << static_cast<int>(c.window);
  }
}

TEST_F(ProgramStart, ClosingOtherWindowsNeverEndsTheProgram) {
  TableForm& table = startToTable();
  for (platform::MenuItem* item : {&table.controlsForTests().menu.Reglasz, &table.controlsForTests().menu.Rules,
                                   &table.controlsForTests().menu.About, &table.controlsForTests().menu.Thanx})
    item->click();
  // The start page goes by its close box and the other three by their own buttons, so both ways of
  // closing are covered.
  live(program.GameRules).requestClose();
  live(program.Form3).Command1.click();
  live(program.Form2).Command1.click();
  live(program.frmThanx).Command1.click();
  EXPECT_FALSE(app.ended());
  EXPECT_TRUE(program.Form1.visible());
}

}  // namespace
}  // namespace naipera::ui::test
