// Timers that declare what they read sleep while it stays the same, and tick
// at the same times, in the same order, seeing the same state as timers that
// never sleep.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"

namespace naipera::platform {
namespace {

// `watch` reads `watched` and, while it says "go", writes a mark into `out`.
// `other` (started first or last) may write into `watched` on its ticks.
struct Watcher : Form {
  Watcher(Application& app, std::vector<std::string>& log) : Form(app, "Watcher") {
    watch.readsOnly({&watched});
    watch.onTick = [this, &log] {
      log.push_back("watch@" + std::to_string(this->app().nowMs()) + " " + watched.text());
      if (watched.text() == "go") out.setText(out.text() + "+");
    };
    other.onTick = [this, &log] {
      log.push_back("other@" + std::to_string(this->app().nowMs()));
      auto it = otherWrites.find(this->app().nowMs());
      if (it != otherWrites.end()) watched.setText(it->second);
    };
    closer.readsOnly({&out}, {&other});
    closer.onTick = [this, &log] {
      log.push_back("closer@" + std::to_string(this->app().nowMs()));
      out.setVisible(false);
      other.setEnabled(false);
    };
  }
  TextField watched{*this, "watched", {0, 0, 100, 100}, "idle"};
  TextField unrelated{*this, "unrelated", {0, 0, 100, 100}};
  Label out{*this, "out", {0, 0, 100, 100}, ""};
  Timer watch{*this, "watch", 25, false};
  Timer other{*this, "other", 50, false};
  Timer closer{*this, "closer", 30, false};  // hides `out` and stops `other`
  std::map<std::int64_t, std::string> otherWrites;  // tick time -> text
};

struct WatchRun {
  headless::HeadlessBackend backend;
  Application app{backend};
  std::vector<std::string> log;
  FormSlot<Watcher> slot{app, [this] { return std::make_unique<Watcher>(app, log); }};
  int wakeUps = 0;  // times the backend found a timer due

  explicit WatchRun(bool sleeping) {
    backend.attach(app);
    app.timers().setSleeping(sleeping);
    slot.show();
  }
  // Advances to `time`, counting the distinct times at which timers fired.
  void advanceTo(std::int64_t time) {
    while (app.timers().nextDue() >= 0 && app.timers().nextDue() <= time) {
      ++wakeUps;
      backend.advance(app.timers().nextDue() - backend.nowMs());
    }
    backend.advance(time - backend.nowMs());
  }
  std::vector<std::string> ticksOf(const std::string& timer) const {
    std::vector<std::string> out;
    for (const auto& line : log)
      if (line.rfind(timer + "@", 0) == 0) out.push_back(line);
    return out;
  }
};

// The ticks of `watch` that a sleeping run left out are those that saw what
// the tick before them saw, and did nothing with it.
void expectOnlyIdleTicksLeftOut(const WatchRun& awake, const WatchRun& sleeping) {
  const auto all = awake.ticksOf("watch");
  const auto kept = sleeping.ticksOf("watch");
  std::size_t k = 0;
  std::string seenBefore = "idle";
  for (const auto& tick : all) {
    const std::string seen = tick.substr(tick.find(' ') + 1);
    if (k < kept.size() && kept[k] == tick) {
      ++k;
    } else {
      EXPECT_EQ(seen, seenBefore) << "left out a tick that saw a change: " << tick;
      EXPECT_NE(seen, "go") << "left out a tick that acted: " << tick;
    }
    seenBefore = seen;
  }
  EXPECT_EQ(k, kept.size()) << "a sleeping run ticked when an awake one did not";
  EXPECT_EQ(awake.slot.peek()->out.text(), sleeping.slot.peek()->out.text());
}

TEST(SleepingTimer, AnIdleWatcherStopsWakingTheEventLoop) {
  WatchRun run(true);
  run.slot->watch.setEnabled(true);
  run.advanceTo(10'000);
  EXPECT_EQ(run.ticksOf("watch"), std::vector<std::string>{"watch@25 idle"});
  EXPECT_EQ(run.wakeUps, 1);
  EXPECT_TRUE(run.app.timers().asleep(run.slot->watch));
  EXPECT_EQ(run.app.timers().nextDue(), -1);
  EXPECT_TRUE(run.slot->watch.enabled()) << "a sleeping timer is still on";
}

// How `watched` changes at a time, and when the first tick after it comes.
struct Change {
  const char* name;
  bool otherStartsFirst;  // switch-on order of `other` and `watch`
  std::int64_t at;
  enum { Input, Typed, OtherTimer, Unrelated } how;
  std::string firstSeen;  // the watch's first tick that sees the change, or "none"
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

// Plays the change on a run; returns the watch's first tick that sees it.
std::string play(WatchRun& run, const Change& c) {
  Watcher& w = *run.slot.peek();
  if (c.otherStartsFirst) w.other.setEnabled(true);
  w.watch.setEnabled(true);
  if (!c.otherStartsFirst) w.other.setEnabled(true);
  if (c.how == Change::OtherTimer) w.otherWrites[c.at] = "go";
  run.advanceTo(c.at);
  if (c.how == Change::Input) w.watched.setText("go");
  if (c.how == Change::Typed) w.watched.typeText("go");
  if (c.how == Change::Unrelated) w.unrelated.setText("go");
  run.advanceTo(c.at + 200);
  for (const auto& tick : run.ticksOf("watch"))
    if (tick.ends_with(" go")) return tick;
  return "none";
}

class ChangeWakesOnTheGrid : public ::testing::TestWithParam<Change> {};

TEST_P(ChangeWakesOnTheGrid, AsAnAwakeTimerWould) {
  const Change& c = GetParam();
  WatchRun awake(false), sleeping(true);
  EXPECT_EQ(play(awake, c), c.firstSeen) << "without sleeping";
  EXPECT_EQ(play(sleeping, c), c.firstSeen) << "sleeping";
  EXPECT_EQ(awake.ticksOf("other"), sleeping.ticksOf("other"));
  expectOnlyIdleTicksLeftOut(awake, sleeping);
  EXPECT_LT(sleeping.wakeUps, awake.wakeUps) << "the watcher never slept";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeWakesOnTheGrid,
    ::testing::Values(
        Change{"InputBetweenTicks", false, 160, Change::Input, "watch@175 go"},
        // Input comes after the timers of its moment have fired.
        Change{"InputOnATickTime", false, 175, Change::Input, "watch@200 go"},
        Change{"TypedText", false, 160, Change::Typed, "watch@175 go"},
        Change{"UnrelatedControlDoesNotWake", false, 160, Change::Unrelated, "none"},
        // `other` ticks at 150 together with `watch`: the one switched on
        // first ticks first.
        Change{"EarlierTimerWritesAtTheSameTime", true, 150, Change::OtherTimer, "watch@150 go"},
        Change{"LaterTimerWritesAtTheSameTime", false, 150, Change::OtherTimer, "watch@175 go"}),
    [](const auto& change) { return std::string(change.param.name); });

TEST(SleepingTimer, ATickThatActsKeepsItAwakeUntilItIdlesAgain) {
  WatchRun awake(false), sleeping(true);
  for (WatchRun* run : {&awake, &sleeping}) {
    run->slot->watch.setEnabled(true);
    run->advanceTo(100);
    run->slot->watched.setText("go");
    run->advanceTo(300);
    run->slot->watched.setText("stop");
    run->advanceTo(1000);
  }
  EXPECT_EQ(sleeping.slot->out.text(), std::string(8, '+'));  // 125 .. 300
  expectOnlyIdleTicksLeftOut(awake, sleeping);
  EXPECT_EQ(sleeping.ticksOf("watch").back(), "watch@325 stop");
  EXPECT_TRUE(sleeping.app.timers().asleep(sleeping.slot->watch));
}

TEST(SleepingTimer, AnIntervalChangeCountsFromTheLastUnseenTick) {
  WatchRun awake(false), sleeping(true);
  for (WatchRun* run : {&awake, &sleeping}) {
    run->slot->watch.setEnabled(true);
    run->advanceTo(110);  // unseen ticks at 50, 75, 100
    run->slot->watch.setInterval(40);
    run->advanceTo(150);
    run->slot->watched.setText("go");
    run->advanceTo(250);
  }
  EXPECT_EQ(sleeping.ticksOf("watch")[1], "watch@140 idle");
  EXPECT_EQ(sleeping.ticksOf("watch")[2], "watch@180 go");
  expectOnlyIdleTicksLeftOut(awake, sleeping);
}

TEST(SleepingTimer, SwitchedOffAndOnItStartsAFreshPeriod) {
  WatchRun run(true);
  run.slot->watch.setEnabled(true);
  run.advanceTo(60);
  run.slot->watch.setEnabled(false);
  run.slot->watch.setEnabled(true);
  run.advanceTo(84);
  EXPECT_EQ(run.ticksOf("watch").size(), 1u);
  run.advanceTo(85);
  EXPECT_EQ(run.ticksOf("watch").back(), "watch@85 idle");
}

TEST(SleepingTimer, TurningSleepingOffWakesEveryTimer) {
  WatchRun run(true);
  run.slot->watch.setEnabled(true);
  run.advanceTo(60);
  run.app.timers().setSleeping(false);
  run.advanceTo(100);
  EXPECT_EQ(run.ticksOf("watch"), (std::vector<std::string>{"watch@25 idle", "watch@75 idle", "watch@100 idle"}));
}

TEST(SleepingTimer, ATimerThatReadsAnotherTimersSwitchWakesWhenItIsSwitched) {
  WatchRun awake(false), sleeping(true);
  for (WatchRun* run : {&awake, &sleeping}) {
    run->slot->closer.setEnabled(true);
    run->advanceTo(100);  // hid `out` at 30, then idle
    run->slot->other.setEnabled(true);  // would tick at 150; the closer stops it at 120
    run->advanceTo(200);
    run->slot->out.setVisible(true);
    run->advanceTo(300);
  }
  // Each acting tick is followed by one idle tick, after which it sleeps.
  EXPECT_EQ(sleeping.log, (std::vector<std::string>{"closer@30", "closer@60", "closer@120", "closer@150",
                                                    "closer@210", "closer@240"}));
  EXPECT_FALSE(sleeping.slot->out.visible());
  EXPECT_EQ(awake.log.size(), 10u) << "never sleeping, the closer ticks every 30 ms";
  EXPECT_LT(sleeping.wakeUps, awake.wakeUps);
}

TEST(SleepingTimer, AChangeAfterAMessageBoxWhoseLoopRanOnWakesForTheNextTick) {
  WatchRun awake(false), sleeping(true);
  for (WatchRun* run : {&awake, &sleeping}) {
    Watcher& w = *run->slot.peek();
    w.other.onTick = [run, &w] {
      run->app.messageBox(&w, "text", "title");
      w.watched.setText("go");
    };
    // The box stays open from 50 until the watch's tick time 75.
    run->backend.whileMessageBoxOpen = [run](const auto&) { run->backend.advance(25); };
    w.watch.setEnabled(true);
    w.other.setEnabled(true);
    run->advanceTo(60);
    w.other.setEnabled(false);
    run->advanceTo(200);
  }
  EXPECT_EQ(sleeping.ticksOf("watch")[1], "watch@100 go");
  expectOnlyIdleTicksLeftOut(awake, sleeping);
}

TEST(SleepingTimer, ATimerMayOnlyReadItsOwnWindow) {
  headless::HeadlessBackend backend;
  Application app{backend};
  backend.attach(app);
  std::vector<std::string> log;
  Watcher one(app, log), two(app, log);
  EXPECT_THROW(one.watch.readsOnly({&two.watched}), std::invalid_argument);
  EXPECT_THROW(one.watch.readsOnly({nullptr}), std::invalid_argument);
  EXPECT_THROW(one.watch.readsOnly({}, {&two.other}), std::invalid_argument);
  EXPECT_THROW(one.watch.readsOnly({}, {&one.watch}), std::invalid_argument);
  EXPECT_NO_THROW(one.watch.readsOnly({&one.watched, &one.unrelated}, {&one.other}));
}

// A timer whose handler reads `source` (declared) and, depending on the
// case, something it forgot to declare: it sleeps on `source` alone, and a
// change of the forgotten thing is caught at the first tick it sleeps through.
struct Forgetful : Form {
  explicit Forgetful(Application& app) : Form(app, "Forgetful") {
    copy.readsOnly({&source});
    copy.onTick = [this] {
      out.setText(source.text() + (readsExtra ? extra.text() : "") + (readsMember ? member : ""));
      if (announceCue && announcePending) {
        announcePending = false;
        announce("hecho");
      }
    };
  }
  TextField source{*this, "source", {0, 0, 100, 100}, "a"};
  TextField extra{*this, "extra", {0, 0, 100, 100}};
  Label out{*this, "out", {0, 0, 100, 100}, ""};
  Timer copy{*this, "copy", 20, true};
  bool readsExtra = false, readsMember = false, announceCue = false;
  std::string member;
  bool announcePending = false;
};

TEST(CheckedSleep, ATimerThatReadsMoreThanItDeclaresIsNamedAtTheTickItSleptThrough) {
  struct Case {
    const char* name;
    std::function<void(Forgetful&)> set;     // which reads the handler makes
    std::function<void(Forgetful&)> change;  // what changes while it sleeps
    bool broken;
  };
  const Case cases[] = {
      {"a control it forgot", [](Forgetful& f) { f.readsExtra = true; }, [](Forgetful& f) { f.extra.setText("x"); },
       true},
      {"a member", [](Forgetful& f) { f.readsMember = true; }, [](Forgetful& f) { f.member = "m"; }, true},
      {"a cue for an announcement", [](Forgetful& f) { f.announceCue = true; },
       [](Forgetful& f) { f.announcePending = true; }, true},
      {"only what it declares", [](Forgetful& f) { f.readsExtra = true; }, [](Forgetful& f) { f.source.setText("b"); },
       false},
      {"nothing it reads", [](Forgetful& f) { f.readsMember = true; }, [](Forgetful& f) { f.extra.setText("x"); },
       false},
  };
  for (const Case& c : cases) {
    headless::HeadlessBackend backend;
    Application app{backend};
    backend.attach(app);
    std::vector<std::string> broken;
    app.timers().setChecking([&](const Timer& timer) {
      broken.push_back(timer.name() + "@" + std::to_string(app.nowMs()));
    });
    FormSlot<Forgetful> slot{app, [&] { return std::make_unique<Forgetful>(app); }};
    slot.show();
    Forgetful& f = *slot.peek();
    c.set(f);
    backend.advance(50);  // ticks at 20 (acts) and 40 (idle): asleep since
    ASSERT_TRUE(app.timers().asleep(f.copy)) << c.name;
    // The ticks it sleeps through are checked without waking the event loop.
    EXPECT_EQ(app.timers().nextDue(), -1) << c.name;
    EXPECT_EQ(app.timers().nextCheck(), 60) << c.name;
    backend.advance(20);
    EXPECT_TRUE(broken.empty()) << c.name;
    app.dispatchInput([&] { c.change(f); });
    backend.advance(30);
    if (c.broken) {
      EXPECT_EQ(broken, std::vector<std::string>{"copy@80"}) << c.name;
    } else {
      EXPECT_TRUE(broken.empty()) << c.name << ": " << (broken.empty() ? "" : broken.front());
    }
  }
}

}  // namespace
}  // namespace naipera::platform
