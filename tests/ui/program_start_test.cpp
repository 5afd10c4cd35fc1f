#include <gtest/gtest.h>

#include "program_fixture.h"

namespace naipera::ui::test {
namespace {

using ProgramStart = ProgramFixture;

TEST_F(ProgramStart, TheSplashGivesWayToTheTableAfterThreeSeconds) {
  program.start();
  ASSERT_TRUE(program.Form4.visible());
  EXPECT_TRUE(live(program.Form4).Timer1.enabled());
  EXPECT_FALSE(program.Form1.exists());

  backend.advance(SplashForm::kShowMs - 1);
  EXPECT_FALSE(program.Form1.exists());
  EXPECT_TRUE(program.Form4.visible());

  backend.advance(1);
  EXPECT_FALSE(program.Form4.exists());
  ASSERT_TRUE(program.Form1.visible());
  EXPECT_EQ(frontName(), "Form1");
  EXPECT_EQ(live(program.Form1).PlayerMoney.text(), "100");

  // The splash never comes back, and the table stays the only window.
  const TableForm* table = program.Form1.peek();
  backend.advance(10 * SplashForm::kShowMs);
  EXPECT_FALSE(program.Form4.exists());
  EXPECT_EQ(program.Form1.peek(), table);
  EXPECT_EQ(backend.zOrder().size(), 1u);
  EXPECT_FALSE(app.ended());
}

TEST_F(ProgramStart, SplashLayout) {
  program.start();
  SplashForm& splash = live(program.Form4);
  EXPECT_EQ(splash.caption(), "");
  EXPECT_EQ(splash.clientWidth(), 5970);
  EXPECT_EQ(splash.clientHeight(), 2865);
  EXPECT_FALSE(splash.style().controlBox);
  EXPECT_FALSE(splash.style().showInTaskbar);
  EXPECT_TRUE(splash.style().centred);
  EXPECT_EQ(splash.Label1.text(), "    Naipera        Corvisto     games design");
  EXPECT_TRUE(splash.Label1.transparent());
  EXPECT_EQ(splash.Label1.font().points, 24);
  EXPECT_EQ(splash.Image1.picture()->resource, "icon");
  EXPECT_EQ(splash.Image2.picture()->resource, "splash_wood");
  EXPECT_EQ(splash.Image2.layer(), platform::Layer::Background);
}

TEST_F(ProgramStart, ClosingTheTableEndsTheProgramWithEveryOtherWindow) {
  TableForm& table = startToTable();
  for (const char* menu : {"Reglasz", "Rules", "About", "Thanx"}) table.menuItem(menu).click();
  table.PlayerHand.setFocus();
  table.PlayerHand.keyDown(83, 2);
  table.Easter.keyDown(80, 2);
  backend.advance(100);
  ASSERT_TRUE(program.EasterForm.visible());

  table.requestClose();
  EXPECT_TRUE(app.ended());
  EXPECT_TRUE(backend.quitRequested());

  // No handler of any window runs any more, and no window opens.
  live(program.Form2).Command1.click();
  EXPECT_TRUE(program.Form2.exists());
  live(program.EasterForm).Command2.click();
  EXPECT_TRUE(program.EasterForm.exists());
  program.showWindow("frmThanx");
  program.showWindow("Form3");
  live(program.GameRules).Label2.click();
  EXPECT_FALSE(program.GameRules2.exists());
  backend.advance(1000);
  EXPECT_FALSE(program.PortraitForm.exists());
}

TEST_F(ProgramStart, ClosingOtherWindowsNeverEndsTheProgram) {
  TableForm& table = startToTable();
  for (const char* menu : {"Reglasz", "Rules", "About", "Thanx"}) table.menuItem(menu).click();
  live(program.GameRules).requestClose();
  live(program.Form3).Command1.click();
  live(program.Form2).Command1.click();
  live(program.frmThanx).Command1.click();
  EXPECT_FALSE(app.ended());
  EXPECT_TRUE(program.Form1.visible());
}

}  // namespace
}  // namespace naipera::ui::test
