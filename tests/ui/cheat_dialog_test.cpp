/*
 * Drives the word dialog through the running program on a virtual clock, so a test decides exactly
 * when the watcher's next tick comes. Two key presses bring the table's Easter counter to "2", and
 * the tick after that shows the dialog. A word or a button then leads to one of four outcomes,
 * read back from the window slots, the counter, the credit and the focus. The last test builds the
 * dialog by itself, with a stub in place of the table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "program_fixture.h"
#include "table_driver.h"

namespace naipera::ui::test {
namespace {

// Each test gets its own program, already past the splash. The table pointer holds as long as
// Form1 is not closed.
struct CheatDialog : ProgramFixture {
  TableForm* table = nullptr;
  void SetUp() override { table = &startToTable(); }

  // Ctrl+S in the description, Ctrl+P in the counter, then one watcher period.
  void gesture() {
    startGesture(*table);
    finishGesture(*table);
    backend.advance(100);
  }
  // Looks the window up afresh on each call, because an outcome may unload it and the next gesture
  // makes another. It throws when the dialog is absent.
  CheatForm& dialog() { return live(program.EasterForm); }
  void enter(const std::string& word) {
    dialog().TxtEaster.typeText(word);
    dialog().Command1.click();
  }
};

TEST_F(CheatDialog, TheGestureOpensTheDialogWithinOneWatcherPeriod) {
  table->controlsForTests().PlayerHand.setFocus();
  // Key 83 with shift 2 is Ctrl+S; 80 with shift 2, below, is Ctrl+P. The second goes to Easter
  // because the first has moved the focus there.
  table->controlsForTests().PlayerHand.keyDown(83, 2);
  EXPECT_EQ(table->controlsForTests().Easter.text(), "1");
  EXPECT_TRUE(table->controlsForTests().Easter.hasFocus());
  table->controlsForTests().Easter.keyDown(80, 2);
  EXPECT_EQ(table->controlsForTests().Easter.text(), "2");
  // Reaching "2" opens nothing by itself: the dialog waits for the watcher's tick.
  EXPECT_FALSE(program.EasterForm.exists());
  backend.advance(100);
  ASSERT_TRUE(program.EasterForm.visible());
  EXPECT_EQ(dialog().TxtEaster.text(), "");
  EXPECT_EQ(dialog().caption(), "Form5");
  EXPECT_EQ(dialog().style().border, platform::BorderStyle::None);
}

TEST_F(CheatDialog, CtrlSWithOtherModifiersDoesNothing) {
  // 3, 6 and 7 contain the Ctrl bit along with others, so the handler has to compare the whole
  // mask with 2; testing that bit alone would fail here.
  for (int shift : {0, 1, 3, 4, 6, 7}) {
    table->controlsForTests().PlayerHand.setFocus();
    table->controlsForTests().PlayerHand.keyDown(83, shift);
    table->controlsForTests().Easter.keyDown(80, 2);
    backend.advance(300);
    EXPECT_NE(table->controlsForTests().Easter.text(), "2") << shift;
    EXPECT_FALSE(program.EasterForm.exists()) << shift;
    // Clears what this round's Ctrl+P may have left, so that the next mask starts from an empty
    // counter.
    table->controlsForTests().Easter.setText("");
  }
}

TEST_F(CheatDialog, TheDialogKeepsComingBackToTheFrontUntilAnOutcome) {
  gesture();
  table->controlsForTests().menu.About.click();
  EXPECT_EQ(frontName(), "Form2");
  backend.advance(100);
  EXPECT_EQ(frontName(), "EasterForm");
  EXPECT_EQ(backend.zOrder().size(), 3u);  // brought forward, never a second one
}

TEST_F(CheatDialog, OtherWordsDoNothing) {
  // The match is exact: a change of case or one blank before or after makes it another word.
  for (const char* word : {"COBRE", "cobre", "Cobre ", " Cobre", "GENTE", "gente", "Gente ", "", "Cancelar"}) {
    gesture();
    enter(word);
    EXPECT_TRUE(program.EasterForm.visible()) << word;
    EXPECT_EQ(dialog().TxtEaster.text(), word);
    EXPECT_EQ(table->controlsForTests().PlayerMoney.text(), "100") << word;
    EXPECT_EQ(table->controlsForTests().Easter.text(), "2") << word;
    EXPECT_FALSE(program.PortraitForm.exists()) << word;
    // Unloads the dialog, so the next word is not typed after this one.
    dialog().Command2.click();
  }
}

TEST_F(CheatDialog, CobreSetsTheCreditMidHandAndLeavesTheBet) {
  // Puts a hand in play with a bet of 3, so the word arrives in the middle of it.
  table->controlsForTests().Bet(3).click();
  table->controlsForTests().cmd2.click();
  gesture();
  enter("Cobre");
  EXPECT_EQ(table->controlsForTests().PlayerMoney.text(), "9999");
  EXPECT_EQ(table->controlsForTests().TextBet.text(), "3");
  EXPECT_TRUE(table->controlsForTests().cmd3.enabled());  // the hand goes on
  EXPECT_FALSE(program.EasterForm.exists());
  // With the counter off "2" the watcher has no reason to reopen the dialog, which the five
  // periods below confirm.
  EXPECT_EQ(table->controlsForTests().Easter.text(), "0");
  EXPECT_TRUE(table->controlsForTests().PlayerHand.hasFocus());
  backend.advance(500);
  EXPECT_FALSE(program.EasterForm.exists());

  // The next opening is a new dialog with an empty word field.
  gesture();
  EXPECT_EQ(dialog().TxtEaster.text(), "");
}

TEST_F(CheatDialog, GenteShowsThePortraitAndItsAceptarBringsTheDialogBackEmpty) {
  gesture();
  // Kept to tell a hidden dialog that returns from a new one made in its place.
  const CheatForm* first = program.EasterForm.peek();
  enter("Gente");
  EXPECT_TRUE(program.EasterForm.exists());
  EXPECT_FALSE(program.EasterForm.visible());
  ASSERT_TRUE(program.PortraitForm.visible());
  // The word is still there while the dialog is hidden; it is gone once the portrait closes.
  EXPECT_EQ(dialog().TxtEaster.text(), "Gente");
  EXPECT_EQ(table->controlsForTests().Easter.text(), "0");
  EXPECT_EQ(table->controlsForTests().PlayerMoney.text(), "100");
  backend.advance(300);
  EXPECT_FALSE(program.EasterForm.visible());  // the watcher leaves it alone now

  live(program.PortraitForm).Command1.click();
  EXPECT_FALSE(program.PortraitForm.exists());
  ASSERT_TRUE(program.EasterForm.visible());
  EXPECT_EQ(program.EasterForm.peek(), first);
  EXPECT_EQ(dialog().TxtEaster.text(), "");

  dialog().Command2.click();
  EXPECT_FALSE(program.EasterForm.exists());
  EXPECT_TRUE(table->controlsForTests().PlayerHand.hasFocus());
}

TEST_F(CheatDialog, CancelarClosesAndTheGestureWorksAgain) {
  gesture();
  dialog().TxtEaster.typeText("Cob");
  dialog().Command2.click();
  EXPECT_FALSE(program.EasterForm.exists());
  EXPECT_EQ(table->controlsForTests().Easter.text(), "0");
  EXPECT_TRUE(table->controlsForTests().PlayerHand.hasFocus());
  EXPECT_EQ(table->controlsForTests().PlayerMoney.text(), "100");
  backend.advance(1000);
  EXPECT_FALSE(program.EasterForm.exists());

  gesture();
  EXPECT_TRUE(program.EasterForm.visible());
  EXPECT_EQ(dialog().TxtEaster.text(), "");
}

// The dialog alone, with no table loaded: each outcome still closes, hides or
// keeps it as with a table, and only "Gente" asks for the portrait.
TEST(LoneCheatDialog, WithoutATableEachOutcomeStillLeadsWhereItShould) {
  // cancel picks Command2 over Command1, state is a word from stateOf, and portraits counts the
  // calls to showPortrait.
  struct Case {
    const char* word;
    bool cancel;
    const char* state;
    int portraits;
  };
  // The last row types a valid word and still cancels: the button decides, not the text.
  const Case cases[] = {
      {"Cobre", false, "absent", 0},
      {"Gente", false, "hidden", 1},
      {"Otra", false, "visible", 0},
      {"Cobre", true, "absent", 0},
  };
  for (const Case& c : cases) {
    platform::headless::HeadlessBackend backend;
    platform::Application app{backend};
    backend.attach(app);
    int portraits = 0;
    // The factory holds app and portraits by reference, so both are declared before the slot and
    // outlive it. An empty optional stands for the absent table.
    platform::FormSlot<CheatForm> slot(app, [&] {
      return std::make_unique<CheatForm>(
          app, CheatReach{.table = [] { return std::optional<CheatedTable>(); }, .showPortrait = [&] { ++portraits; }});
    });
    slot.show();
    slot->TxtEaster.typeText(c.word);
    (c.cancel ? slot->Command2 : slot->Command1).click();
    EXPECT_EQ(ProgramRun::stateOf(slot), c.state) << c.word << c.cancel;
    EXPECT_EQ(portraits, c.portraits) << c.word << c.cancel;
  }
}

}  // namespace
}  // namespace naipera::ui::test
