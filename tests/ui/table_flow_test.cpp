/*
 * Plays the table window by clicking its controls and checks the state name from stateOf together
 * with the credit, the card slots, the timers and the recorded calls. A hand runs in a fixed
 * order: a bet, cmd2 to deal, Change and NewChange to mark cards or take the mark back, cmd3 to
 * draw, cmd1 to return to betting. A click on a control that is disabled at that point does
 * nothing, so a step left out shows up as a wrong state later. A stacked deck has to be in place
 * before cmd2, which reads it. Whatever depends on a timer happens when the test advances the
 * virtual clock.
 */
#include <gtest/gtest.h>

#include <set>

#include "table_fixture.h"
#include "table_state.h"

namespace naipera::ui::test {
namespace {

using Flow = TableFixture;

TEST_F(Flow, ProgramStartIsBettingWithAFreshDeckAndMusic) {
  TableForm& t = open();
  EXPECT_EQ(stateOf(t), "betting at start");
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "100");
  EXPECT_EQ(t.controlsForTests().PlayerHand.text(), "");
  EXPECT_EQ(t.caption(), "Naipera");
  EXPECT_TRUE(t.visible());
  EXPECT_TRUE(t.controlsForTests().menu.BackSound.checked());
  EXPECT_EQ(t.AliasName(), "BackMusic");
  EXPECT_EQ(calls, std::vector<std::string>{"music start"});
  // Pending events ran once, before the shuffle.
  EXPECT_EQ(backend.doEventsCalls(), 1);
  EXPECT_EQ(t.deck().dealIndex, 1);
  // Position 0 is skipped because dealing starts at 1. A set drops duplicates, so 52 entries mean
  // that no card appears twice.
  std::set<int> cards(t.deck().order.begin() + 1, t.deck().order.end());
  EXPECT_EQ(cards.size(), 52u);
  const TableForm::Timers timers = t.timersForTests();
  // The gesture watcher runs from the start; the credit check waits for the first cmd1, as the
  // out-of-credit tests show.
  EXPECT_TRUE(timers.EasterTimer.enabled());
  for (auto* timer : {&timers.Timer1, &timers.timermoney, &timers.tmrSound, &timers.tmrSound2, &timers.tmrSoundEnd,
                      &timers.tmrSoundEnd2, &timers.tmrAnim, &timers.tmrAnimend})
    EXPECT_FALSE(timer->enabled()) << timer->name();
}

TEST_F(Flow, AWholeHandWalksThroughTheStates) {
  TableForm& t = open();
  t.controlsForTests().Bet(3).click();
  EXPECT_EQ(stateOf(t), "bet placed");
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "97");
  EXPECT_EQ(t.controlsForTests().TextBet.text(), "3");

  t.controlsForTests().cmd2.click();
  EXPECT_EQ(stateOf(t), "dealt");
  // The deal takes ten cards at once, five for the hand and five possible replacements, so the
  // next index goes from 1 to 11.
  EXPECT_EQ(t.deck().dealIndex, 11);
  for (int i = 1; i <= 10; ++i) {
    const int dealt = t.deck().order[static_cast<std::size_t>(i)];
    // A slot holds the very picture of its deck card, not just a similar one. IdentifyHand depends
    // on that match to find rank and suit.
    EXPECT_EQ(t.controlsForTests().Player(i).picture(), t.controlsForTests().Deck1(dealt).picture()) << i;
    EXPECT_EQ(t.controlsForTests().Player(i).accessibleName(), core::spanishCardName(dealt));
  }

  t.controlsForTests().Change(2).click();
  EXPECT_EQ(stateOf(t), "dealt");
  EXPECT_EQ(t.controlsForTests().Player(2).borderStyle(), 1);
  t.controlsForTests().cmd3.click();
  EXPECT_EQ(stateOf(t), "hand over");
  // The replacement for slot i waits in slot i + 5, so changing card 2 hides slot 2 and shows slot
  // 7.
  EXPECT_FALSE(t.controlsForTests().Player(2).visible());
  EXPECT_TRUE(t.controlsForTests().Player(7).visible());
  EXPECT_EQ(t.controlsForTests().Player(2).borderStyle(), 1);  // stays until the next deal
  EXPECT_FALSE(t.controlsForTests().PlayerHand.text().empty());

  // This deal is not stacked, so the payout is not written out here; the test only needs cmd1 to
  // leave the credit as the draw left it.
  const std::string credit = t.controlsForTests().PlayerMoney.text();
  t.controlsForTests().cmd1.click();
  EXPECT_EQ(stateOf(t), "betting");
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), credit);
  EXPECT_EQ(t.controlsForTests().PlayerHand.text(), "");
  EXPECT_EQ(t.deck().dealIndex, 1);

  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  EXPECT_EQ(t.controlsForTests().Player(2).borderStyle(), 0);  // the deal clears the old mark
  EXPECT_EQ(stateOf(t), "dealt");
}

TEST_F(Flow, DisabledControlsDoNothing) {
  TableForm& t = open();
  t.controlsForTests().cmd2.click();
  t.controlsForTests().cmd3.click();
  t.controlsForTests().cmd1.click();
  t.controlsForTests().Change(1).click();
  EXPECT_EQ(stateOf(t), "betting at start");
  t.controlsForTests().Bet(2).click();
  t.controlsForTests().Bet(5).click();  // bets are disabled now
  // 100 - 2 = 98. Had the second click counted, the credit would be 93.
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "98");
  EXPECT_EQ(t.controlsForTests().TextBet.text(), "2");
}

TEST_F(Flow, MarkingAndUnmarkingAPosition) {
  TableForm& t = open();
  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  t.controlsForTests().Change(4).click();
  // The two buttons of a position take turns: Change marks the card and gives way to NewChange,
  // which takes the mark back. The border of the card is the mark itself.
  EXPECT_FALSE(t.controlsForTests().Change(4).visible());
  EXPECT_TRUE(t.controlsForTests().NewChange(4).visible());
  t.controlsForTests().NewChange(4).click();
  EXPECT_TRUE(t.controlsForTests().Change(4).visible());
  EXPECT_FALSE(t.controlsForTests().NewChange(4).visible());
  EXPECT_EQ(t.controlsForTests().Player(4).borderStyle(), 0);
  EXPECT_EQ(stateOf(t), "dealt");
}

TEST_F(Flow, FourMarkedCardsAreReplacedAndIdentifiedFromTheirReplacements) {
  TableForm& t = open();
  t.controlsForTests().Bet(1).click();
  // Keeping only position 3 leaves 3, 4, 9, 7, 8 in slots 6, 7, 3, 9 and 10. The 6 in position 8
  // belongs to the kept card and must stay out of the hand. Four is also the highest number of
  // changes that the draw accepts.
  stackDeck({card(2, 1), card(5, 2), card(9, 3), card(11, 4), card(13, 1),  //
             card(3, 3), card(4, 4), card(6, 1), card(7, 2), card(8, 3)});
  t.controlsForTests().cmd2.click();
  for (int i : {1, 2, 4, 5}) t.controlsForTests().Change(i).click();
  t.controlsForTests().cmd3.click();
  for (int i : {1, 2, 4, 5}) {
    EXPECT_FALSE(t.controlsForTests().Player(i).visible()) << i;
    EXPECT_TRUE(t.controlsForTests().Player(i + 5).visible()) << i;
  }
  EXPECT_TRUE(t.controlsForTests().Player(3).visible());
  EXPECT_FALSE(t.controlsForTests().Player(8).visible());
  const char* ranks[] = {"3", "4", "9", "7", "8"};
  const char* suits[] = {"3", "4", "3", "2", "3"};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(t.controlsForTests().Play(i).text(), ranks[i - 1]) << i;
    EXPECT_EQ(t.controlsForTests().PlayerSuit(i).text(), suits[i - 1]) << i;
  }
}

TEST_F(Flow, FiveMarksAreRefusedThenClearedByTheOneShotReset) {
  TableForm& t = open();
  t.controlsForTests().Bet(1).click();
  // The pair of twos is in the dealt five, and the replacements hold no pair. The final text
  // therefore shows which cards were evaluated.
  stackDeck({card(2, 1), card(2, 2), card(9, 3), card(11, 4), card(13, 1),  //
             card(3, 3), card(4, 4), card(6, 1), card(7, 2), card(8, 3)});
  t.controlsForTests().cmd2.click();
  for (int i = 1; i <= 5; ++i) t.controlsForTests().Change(i).click();
  t.controlsForTests().cmd3.click();
  ASSERT_EQ(backend.messageBoxes().size(), 1u);
  EXPECT_EQ(backend.messageBoxes()[0].text, "Sólo 4 cartas por juego");
  EXPECT_EQ(backend.messageBoxes()[0].title, "Naipera");
  // The refused draw leaves cmd3 enabled, so the hand is still open, and starts Timer1 to clear
  // the marks a moment later.
  EXPECT_TRUE(t.controlsForTests().cmd3.enabled());
  EXPECT_TRUE(t.timersForTests().Timer1.enabled());

  backend.advance(20);
  // The timer switches itself off when it fires. Left running, it would also wipe marks the player
  // sets afterwards.
  EXPECT_FALSE(t.timersForTests().Timer1.enabled());
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(t.controlsForTests().Player(i).borderStyle(), 0) << i;
    EXPECT_TRUE(t.controlsForTests().Player(i).visible());
    EXPECT_TRUE(t.controlsForTests().NewChange(i).visible()) << "the blue buttons stay shown";
    EXPECT_TRUE(t.controlsForTests().Change(i).enabled());
  }
  EXPECT_TRUE(t.controlsForTests().cmd3.enabled());

  // Drawing at once replaces nothing and evaluates the dealt hand.
  t.controlsForTests().cmd3.click();
  EXPECT_EQ(stateOf(t), "hand over");
  EXPECT_EQ(t.controlsForTests().PlayTotal.text(), "2");
  EXPECT_EQ(t.controlsForTests().PlayerHand.text(), "Tienes un par de:  2");
}

TEST_F(Flow, PressingABlueButtonAfterTheResetLeavesTheCardUnmarked) {
  TableForm& t = open();
  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  for (int i = 1; i <= 5; ++i) t.controlsForTests().Change(i).click();
  t.controlsForTests().cmd3.click();
  backend.advance(20);
  // The reset removed the border but left the blue button showing, so button and mark disagree
  // here. The click must set the card to unmarked rather than flip it, or it would mark the card
  // again.
  t.controlsForTests().NewChange(3).click();
  EXPECT_TRUE(t.controlsForTests().Change(3).visible());
  EXPECT_FALSE(t.controlsForTests().NewChange(3).visible());
  EXPECT_EQ(t.controlsForTests().Player(3).borderStyle(), 0);
  t.controlsForTests().Change(3).click();
  EXPECT_EQ(t.controlsForTests().Player(3).borderStyle(), 1);
}

TEST_F(Flow, OutOfCreditStopsTheGameWithOneMessage) {
  TableForm& t = open();
  // 8 - 5 = 3 after a losing first hand, which still passes the check; the second bet of 5 then
  // gives -2.
  t.controlsForTests().PlayerMoney.setText("8");
  playHand(5, {card(2, 1), card(5, 2), card(9, 3), card(11, 4), card(13, 1),  //
               card(3, 3), card(4, 4), card(6, 1), card(7, 2), card(8, 3)});
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "3");
  t.controlsForTests().cmd1.click();
  // The credit check starts with this first cmd1 and goes on running while the player decides on a
  // bet.
  EXPECT_TRUE(t.timersForTests().timermoney.enabled());
  backend.advance(50);
  EXPECT_TRUE(backend.messageBoxes().empty());

  // The message stays open for a while; the 1 ms check must not show it again.
  backend.whileMessageBoxOpen = [this](const platform::headless::MessageBoxRecord&) { backend.advance(300); };
  t.controlsForTests().Bet(5).click();
  // The bet itself is not refused for lack of credit: it is taken first, and the timer finds the
  // negative amount afterwards.
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "-2");
  EXPECT_EQ(t.controlsForTests().TextBet.text(), "5");
  backend.advance(20);
  ASSERT_EQ(backend.messageBoxes().size(), 1u);
  EXPECT_EQ(backend.messageBoxes()[0].text, "Lo siento, ya no tienes credito");
  EXPECT_EQ(backend.messageBoxes()[0].title, "Naipera");
  EXPECT_EQ(stateOf(t), "out of credit");
  backend.advance(1000);
  EXPECT_EQ(backend.messageBoxes().size(), 1u);
}

TEST_F(Flow, ACreditOfZeroPassesTheCheck) {
  TableForm& t = open();
  // 1 - 1 = 0 after a hand that pays nothing. Only an amount below zero stops the game, so the
  // message waits for the next bet, which gives -1.
  t.controlsForTests().PlayerMoney.setText("1");
  playHand(1, {card(2, 1), card(5, 2), card(9, 3), card(11, 4), card(13, 1),  //
               card(3, 3), card(4, 4), card(6, 1), card(7, 2), card(8, 3)});
  t.controlsForTests().cmd1.click();
  backend.advance(100);
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "0");
  EXPECT_TRUE(backend.messageBoxes().empty());
  t.controlsForTests().Bet(1).click();
  backend.advance(20);
  EXPECT_EQ(backend.messageBoxes().size(), 1u);
}

TEST_F(Flow, TheCheckIsOffInTheFirstHand) {
  TableForm& t = open();
  // 2 - 5 = -3, but no cmd1 has been pressed yet, so the check is not running and the hand can be
  // played on.
  t.controlsForTests().PlayerMoney.setText("2");
  t.controlsForTests().Bet(5).click();
  backend.advance(100);
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "-3");
  EXPECT_TRUE(backend.messageBoxes().empty());
  EXPECT_EQ(stateOf(t), "bet placed");
}

// A new game from any state gives a fresh game in the betting state.
class NewGameFrom : public TableFixture, public ::testing::WithParamInterface<const char*> {};

// The parameter is the state name that stateOf returns. The branches play up to that state, and
// the assertion on `from` proves that the walk arrived before the new game is tried.
TEST_P(NewGameFrom, GivesAFreshBettingGame) {
  TableForm& t = open();
  const std::string from = GetParam();
  if (from != "betting at start") {
    t.controlsForTests().Bet(2).click();
    if (from == "out of credit") {
      // Set after the bet of 2 has been taken, so it replaces what was left. With nothing won, the
      // bet of 5 gives 1 - 5 = -4, and 20 ms are enough for the check to see it.
      t.controlsForTests().PlayerMoney.setText("1");
      t.controlsForTests().cmd2.click();
      t.controlsForTests().cmd3.click();
      t.controlsForTests().cmd1.click();
      t.controlsForTests().Bet(5).click();
      backend.advance(20);
    } else if (from != "bet placed") {
      t.controlsForTests().cmd2.click();
      t.controlsForTests().Change(1).click();
      if (from == "hand over") t.controlsForTests().cmd3.click();
    }
  }
  ASSERT_EQ(stateOf(t), from);
  // Forgets the music start from opening the table, so that the one expected below can only come
  // from the new game.
  calls.clear();
  t.controlsForTests().menu.NewGame.click();
  EXPECT_EQ(stateOf(t), "betting, fresh game");
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "100");
  EXPECT_EQ(t.controlsForTests().PlayerHand.text(), "");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(t.controlsForTests().Player(i).borderStyle(), 0);
  EXPECT_EQ(calls, std::vector<std::string>{"music start"});
  // And play goes on.
  t.controlsForTests().Bet(1).click();
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "99");
  t.controlsForTests().cmd2.click();
  EXPECT_EQ(stateOf(t), "dealt");
}

// These strings have to match the names from stateOf exactly. An unknown one would be played as a
// dealt hand and then fail the assertion on the starting state.
INSTANTIATE_TEST_SUITE_P(States, NewGameFrom,
                         ::testing::Values("betting at start", "bet placed", "dealt", "hand over", "out of credit"));

TEST_F(Flow, NewGameRestartsTheMusicEvenWhenItIsSwitchedOff) {
  TableForm& t = open();
  t.controlsForTests().menu.BackSound.click();
  EXPECT_FALSE(t.controlsForTests().menu.BackSound.checked());
  t.controlsForTests().menu.NewGame.click();
  // The new game starts the music without touching the check mark, so the menu goes on showing it
  // as off.
  EXPECT_FALSE(t.controlsForTests().menu.BackSound.checked());
  EXPECT_EQ(calls, (std::vector<std::string>{"music start", "music stop", "music start"}));
}

TEST_F(Flow, MusicMenuTogglesTheCheckMarkAndTheMusic) {
  TableForm& t = open();
  auto& item = t.controlsForTests().menu.BackSound;
  item.click();
  item.click();
  EXPECT_TRUE(item.checked());
  EXPECT_EQ(calls, (std::vector<std::string>{"music start", "music stop", "music start"}));
}

// Every way of closing the table stops the music and ends the program.
class Closing : public TableFixture, public ::testing::WithParamInterface<int> {};

TEST_P(Closing, StopsTheMusicAndEndsTheProgram) {
  TableForm& t = open();
  // Each of these ways destroys the form, so `t` must not be used after the switch; the checks
  // below ask the fixture instead.
  switch (GetParam()) {
    case 0: t.controlsForTests().cmd4.click(); break;
    case 1: t.controlsForTests().menu.Exit.click(); break;
    case 2: t.requestClose(); break;
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"music start", "music stop"}));
  EXPECT_TRUE(app.ended());
  EXPECT_TRUE(backend.quitRequested());
  EXPECT_FALSE(slot.exists());
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing, ::testing::Values(0, 1, 2));

TEST_F(Flow, AModalMessageBlocksTheTableUntilClosed) {
  TableForm& t = open();
  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  for (int i = 1; i <= 5; ++i) t.controlsForTests().Change(i).click();
  bool clickedWhileOpen = false;
  // The hook runs inside the cmd3 click further down, while the box is open, so capturing the
  // locals by reference is fine.
  backend.whileMessageBoxOpen = [&](const platform::headless::MessageBoxRecord&) {
    t.controlsForTests().cmd4.click();  // must be ignored while the box is open
    clickedWhileOpen = true;
  };
  t.controlsForTests().cmd3.click();
  // Without this the test would also pass if no box had opened and cmd4 had never been clicked.
  EXPECT_TRUE(clickedWhileOpen);
  EXPECT_FALSE(app.ended());
}

TEST_F(Flow, IdentificationKeepsTheFieldsOfASlotThatMatchesNoFace) {
  TableForm& t = open();
  t.controlsForTests().Bet(1).click();
  t.controlsForTests().cmd2.click();
  t.controlsForTests().cmd3.click();
  // Copies of the texts as the draw left them, to compare with after the second identification.
  const std::string rank = t.controlsForTests().Play(3).text(), suit = t.controlsForTests().PlayerSuit(3).text();
  t.controlsForTests().Player(3).setPicture(platform::makePicture("card01", 71, 96));  // same look, another picture
  // Slot 1 gets a real deck picture, the king of spades, as the counterpart: its fields must
  // become 13 and 4, which proves that the identification ran and that slot 3 was passed over
  // rather than left unvisited.
  t.controlsForTests().Player(1).setPicture(t.controlsForTests().Deck1(52).picture());
  t.IdentifyHand();
  EXPECT_EQ(t.controlsForTests().Play(3).text(), rank);
  EXPECT_EQ(t.controlsForTests().PlayerSuit(3).text(), suit);
  EXPECT_EQ(t.controlsForTests().Play(1).text(), "13");
  EXPECT_EQ(t.controlsForTests().PlayerSuit(1).text(), "4");
}

}  // namespace
}  // namespace naipera::ui::test
