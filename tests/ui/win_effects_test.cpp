// The coin sounds and the coin animation of a paid hand, on the virtual clock.

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace naipera::ui::test {
namespace {

struct WinEffects : TableFixture {
  // Three kings at bet 1 pay 3 with the small win; a royal flush pays with the big one.
  const std::vector<int> trio = trioOfKings();
  const std::vector<int> royal = royalFlush();
  const std::vector<int> nothing = nothingHand();

  // The index of the Image1 frame on show, -1 when imgAnim shows another picture.
  int frameShown(TableForm& t) {
    const int i = t.AnimFrame() - 1;
    return i >= 0 && t.controlsForTests().imgAnim.picture() == t.controlsForTests().Image1(i).picture() ? i : -1;
  }
  int sounds(const char* file) { return count(std::string("sound /prog dir/") + file); }
};

TEST_F(WinEffects, ASmallWinRepeatsItsSoundForHalfASecondThenStops) {
  TableForm& t = open();
  playHand(1, trio);
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "102");
  EXPECT_TRUE(t.timersForTests().tmrSound2.enabled());
  EXPECT_FALSE(t.timersForTests().tmrSound.enabled());
  backend.advance(600);
  const int repeats = sounds("cointosspoker2.wav");
  EXPECT_GE(repeats, 40);
  EXPECT_LE(repeats, 51);
  EXPECT_FALSE(t.timersForTests().tmrSound2.enabled());
  backend.advance(2000);
  EXPECT_EQ(sounds("cointosspoker2.wav"), repeats);
  EXPECT_EQ(sounds("cointosspoker.wav"), 0);
}

TEST_F(WinEffects, EveryLaterWinRepeatsItsSoundAsLongAsTheFirst) {
  TableForm& t = open();
  playHand(1, trio);
  backend.advance(3000);
  const int first = sounds("cointosspoker2.wav");
  t.controlsForTests().cmd1.click();
  backend.advance(777);  // the next win comes at another phase of the old period
  playHand(1, trio);
  backend.advance(3000);
  EXPECT_EQ(sounds("cointosspoker2.wav") - first, first);
}

TEST_F(WinEffects, TheAnimationCyclesTheFramesAndHidesAfter1200Ms) {
  TableForm& t = open();
  playHand(5, royal);
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "5095");
  EXPECT_TRUE(t.timersForTests().tmrSound.enabled());
  EXPECT_EQ(t.timersForTests().tmrAnim.interval(), 1);  // a big win before any small one keeps the 1 ms interval
  std::vector<int> order;
  for (int step = 0; step < 6; ++step) {
    backend.advance(10);
    order.push_back(frameShown(t));
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  EXPECT_TRUE(t.controlsForTests().imgAnim.visible());
  backend.advance(1200);
  EXPECT_FALSE(t.controlsForTests().imgAnim.visible());
  EXPECT_FALSE(t.timersForTests().tmrAnim.enabled());
  EXPECT_TRUE(t.timersForTests().tmrAnimend.enabled()) << "it runs on until the next hand";
  t.controlsForTests().cmd1.click();
  EXPECT_FALSE(t.timersForTests().tmrAnimend.enabled());
}

TEST_F(WinEffects, ASmallWinSetsTheHundredMillisecondPaceForGood) {
  TableForm& t = open();
  playHand(1, trio);
  EXPECT_EQ(t.timersForTests().tmrAnim.interval(), 100);
  backend.advance(250);
  EXPECT_EQ(t.AnimFrame(), 2);
  backend.advance(2000);
  const int last = t.AnimFrame();
  t.controlsForTests().cmd1.click();
  playHand(1, royal);  // a big win now also runs at 100 ms
  backend.advance(100);
  EXPECT_EQ(t.AnimFrame(), last % 4 + 1) << "the cycle goes on from the frame after the last one";
  backend.advance(100);
  EXPECT_EQ(t.AnimFrame(), (last + 1) % 4 + 1);
}

TEST_F(WinEffects, AHandThatPaysNothingStartsNothing) {
  TableForm& t = open();
  playHand(3, nothing);
  EXPECT_EQ(t.controlsForTests().PlayerMoney.text(), "97");
  backend.advance(2000);
  EXPECT_FALSE(t.controlsForTests().imgAnim.visible());
  EXPECT_EQ(t.AnimFrame(), 0);
  EXPECT_EQ(sounds("cointosspoker.wav") + sounds("cointosspoker2.wav"), 0);
}

}  // namespace
}  // namespace naipera::ui::test
