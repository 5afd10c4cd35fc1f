// The window model's promises, on the headless backend with a virtual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"

namespace naipera::platform {
namespace {

// Writes its load, unload and slow-timer events into a log owned by the test, so the record can
// still be read after the form is gone. The fast timer only counts, which keeps the log short.
struct Probe : Form {
  explicit Probe(Application& app, std::vector<std::string>& log) : Form(app, "Probe"), log_(log) {
    onLoad = [this] { log_.push_back("load"); };
    onQueryUnload = [this] { log_.push_back("query unload"); };
    onUnload = [this] { log_.push_back("unload"); };
    slow.onTick = [this] { log_.push_back("slow@" + std::to_string(this->app().nowMs())); };
    fast.onTick = [this] { ++fastTicks; };
  }
  std::vector<std::string>& log_;
  TextField field{*this, "field", {0, 0, 100, 100}, "start"};
  Button button{*this, "button", {0, 0, 100, 100}, "Go"};
  Timer slow{*this, "slow", 500, false};
  Timer fast{*this, "fast", 1, false};
  int fastTicks = 0;
};

// log is declared before slot, so it is destroyed after it, and a form that is still alive at
// teardown never holds a dangling log_. created counts the forms that slot has made.
struct WindowModel : ::testing::Test {
  headless::HeadlessBackend backend;
  Application app{backend};
  std::vector<std::string> log;
  int created = 0;
  FormSlot<Probe> slot{app, [this] {
                         ++created;
                         return std::make_unique<Probe>(app, log);
                       }};
  WindowModel() { backend.attach(app); }
};

TEST_F(WindowModel, ShowCreatesLoadsOnceAndHideKeepsContents) {
  EXPECT_FALSE(slot.exists());
  slot.show();
  EXPECT_TRUE(slot.visible());
  slot->field.setText("typed");
  slot.hide();
  EXPECT_TRUE(slot.exists());
  EXPECT_FALSE(slot.visible());
  slot.show();
  EXPECT_EQ(slot->field.text(), "typed");
  EXPECT_EQ(created, 1);
  EXPECT_EQ(log, std::vector<std::string>{"load"});
}

TEST_F(WindowModel, UnloadRunsItsHandlersAndTheNextShowStartsAfresh) {
  slot.show();
  slot->field.setText("typed");
  slot.unload();
  EXPECT_FALSE(slot.exists());
  EXPECT_EQ(log, (std::vector<std::string>{"load", "query unload", "unload"}));
  slot.show();
  EXPECT_EQ(created, 2);
  EXPECT_EQ(slot->field.text(), "start");
}

TEST_F(WindowModel, AWindowMayUnloadItselfFromItsOwnHandler) {
  slot.show();
  // The lambda captures the fixture and not the form, so slot and log stay valid after the unload.
  slot->button.onClick = [this] {
    slot.unload();
    log.push_back("after unload");  // the handler goes on safely
  };
  slot->button.click();
  EXPECT_FALSE(slot.exists());
  EXPECT_EQ(log.back(), "after unload");
}

TEST_F(WindowModel, ShowingAVisibleWindowBringsItToTheFront) {
  // This factory leaves created alone, so the final count of 1 shows that the second slot.show()
  // reused its form.
  FormSlot<Probe> other{app, [this] { return std::make_unique<Probe>(app, log); }};
  slot.show();
  other.show();
  EXPECT_EQ(backend.zOrder().back(), other.peek());
  slot.show();
  EXPECT_EQ(backend.zOrder().back(), slot.peek());
  EXPECT_EQ(created, 1);
}

// The clock ends at 550. Had the second setEnabled(true) restarted the period at 300, the tick
// would come only at 800 and the log would still end with "load".
TEST_F(WindowModel, SwitchingOnARunningTimerDoesNotRestartIt) {
  slot.show();
  slot->slow.setEnabled(true);
  backend.advance(300);
  slot->slow.setEnabled(true);
  backend.advance(250);
  EXPECT_EQ(log.back(), "slow@500");
}

// The new interval counts from the start of the running period, not from the change: switched on
// at 0 and changed at 100, the timer ticks at 200 rather than 300, and then at 400.
TEST_F(WindowModel, AnIntervalChangeRetimesThePeriodThatRuns) {
  slot.show();
  slot->slow.setEnabled(true);
  backend.advance(100);
  slot->slow.setInterval(200);
  backend.advance(150);
  EXPECT_EQ(log.back(), "slow@200");
  backend.advance(200);
  EXPECT_EQ(log.back(), "slow@400");
}

// The first tick comes at 1 ms and the rest one minimum period apart, which makes 1 + 999 / period
// ticks. That equals 1000 / period when the period divides 1000.
TEST_F(WindowModel, FastTimersTickNoFasterThanTheMinimumPeriod) {
  slot.show();
  slot->fast.setEnabled(true);
  backend.advance(1000);
  EXPECT_EQ(slot->fastTicks, 1000 / TimerScheduler::kMinimumPeriodMs);
}

TEST_F(WindowModel, AFastTimerTicksFirstAfterItsOwnIntervalThenAtTheMinimumPeriod) {
  slot.show();
  slot->fast.setEnabled(true);
  backend.advance(1);
  EXPECT_EQ(slot->fastTicks, 1);
  // The clock now stands at kMinimumPeriodMs, one short of the second tick, which is due a full
  // minimum period after the first at 1 ms.
  backend.advance(TimerScheduler::kMinimumPeriodMs - 1);
  EXPECT_EQ(slot->fastTicks, 1);
  backend.advance(1);
  EXPECT_EQ(slot->fastTicks, 2);
}

TEST_F(WindowModel, TimersOfAnUnloadedWindowStop) {
  slot.show();
  slot->slow.setEnabled(true);
  slot.unload();
  backend.advance(2000);
  // nextDue gives -1 when no timer is waiting, so the unloaded form's timer has left the scheduler
  // altogether.
  EXPECT_EQ(app.timers().nextDue(), -1);
  EXPECT_EQ(log.back(), "unload");
}

// The box opens at 500 and its callback runs the clock on by 3000 ms from inside the tick handler.
// That spans several periods of slow, and a tick in any of them would raise boxes above 1.
TEST_F(WindowModel, ATimerDoesNotTickAgainWhileItsMessageBoxIsOpen) {
  slot.show();
  int boxes = 0;
  slot->slow.onTick = [&] {
    ++boxes;
    app.messageBox(slot.peek(), "text", "title");
  };
  backend.whileMessageBoxOpen = [&](const headless::MessageBoxRecord&) { backend.advance(3000); };
  slot->fast.setEnabled(true);
  slot->slow.setEnabled(true);
  backend.advance(600);
  EXPECT_EQ(boxes, 1);
  EXPECT_GT(slot->fastTicks, 250) << "other timers go on while the box is open";
}

TEST_F(WindowModel, UserInputIsIgnoredWhileAMessageBoxIsOpen) {
  slot.show();
  int clicks = 0;
  slot->button.onClick = [&] { ++clicks; };
  backend.whileMessageBoxOpen = [&](const headless::MessageBoxRecord&) { slot->button.click(); };
  app.messageBox(nullptr, "text", "title");
  // The click made during the box is dropped, not queued: after the box closes, one more click
  // brings the count to exactly 1.
  EXPECT_EQ(clicks, 0);
  slot->button.click();
  EXPECT_EQ(clicks, 1);
}

// Ending the program also skips the form's unload handlers: the log holds nothing but "load", with
// neither "query unload" nor a tick at 500.
TEST_F(WindowModel, NothingRunsOnceTheProgramHasEnded) {
  slot.show();
  int clicks = 0;
  slot->button.onClick = [&] { ++clicks; };
  slot->slow.setEnabled(true);
  app.endProgram();
  slot->button.click();
  backend.advance(1000);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, std::vector<std::string>{"load"});
  EXPECT_TRUE(backend.quitRequested());
}

// The application hands out the same picture again for a repeated name, while makePicture builds a
// separate one even for equal arguments.
TEST_F(WindowModel, PicturesAreSharedByName) {
  const auto a = app.picture("card01", 71, 96);
  EXPECT_EQ(app.picture("card01", 71, 96), a);
  EXPECT_NE(app.picture("card02", 71, 96), a);
  EXPECT_NE(makePicture("card01", 71, 96), a);
}

TEST_F(WindowModel, DoEventsRunsWhatIsDue) {
  slot.show();
  slot->slow.setEnabled(true);
  // One millisecond short of the interval, doEvents must not bring the tick forward.
  backend.advance(499);
  app.doEvents();
  EXPECT_EQ(log.back(), "load");
  backend.advance(1);
  EXPECT_EQ(log.back(), "slow@500");
}

}  // namespace
}  // namespace naipera::platform
