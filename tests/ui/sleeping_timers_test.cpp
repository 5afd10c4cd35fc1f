// The whole program played the same way twice on the virtual clock, once with
// timers that sleep while what they read stays the same and once without:
// every window's every control must look the same at every millisecond, and
// the sounds, the music and the message boxes must come at the same times.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "table_driver.h"

namespace naipera::ui::test {
namespace {

std::string describe(const platform::MenuItem& item) {
  std::string s = item.name() + (item.checked() ? "+" : "") + (item.enabled() ? "" : "(off)");
  for (const auto& sub : item.items()) s += " " + describe(*sub);
  return s;
}

// What a player (or a screen reader) can observe of a control.
std::string describe(const platform::Control& c) {
  std::string s = std::string(c.visible() ? "shown" : "hidden") + (c.enabled() ? "" : " disabled") +
                  " name=" + c.accessibleName() + " description=" + c.accessibleDescription();
  if (const auto* text = dynamic_cast<const platform::TextControl*>(&c)) s += " text=" + text->text();
  if (const auto* image = dynamic_cast<const platform::Image*>(&c)) {
    s += " picture=" + (image->picture() ? image->picture()->resource : std::string("none")) +
         " border=" + std::to_string(image->borderStyle());
  }
  if (const auto* button = dynamic_cast<const platform::Button*>(&c); button && button->toggleState())
    s += *button->toggleState() ? " on" : " off";
  return s;
}

struct TracedRun : ProgramRun {
  std::vector<std::string> trace;  // "time what", in order
  std::map<std::string, std::string> last;
  int wakeUps = 0;  // the moments at which the event loop had a timer to fire

  explicit TracedRun(bool sleeping) {
    app.timers().setSleeping(sleeping);
    TableServices& services = program.tableServices();
    services.playSound = [this](const std::string& path) { note("sound " + path); };
    services.startMusic = [this] { note("music start"); };
    services.stopMusic = [this] { note("music stop"); };
    backend.whileMessageBoxOpen = [this](const platform::headless::MessageBoxRecord& box) {
      note("message box " + box.text);
      record();
    };
  }

  void note(const std::string& what) { trace.push_back(std::to_string(backend.nowMs()) + " " + what); }

  // Adds to the trace what changed since the last record.
  void record() {
    std::map<std::string, std::string> now;
    auto add = [&](auto& slot) {
      const platform::Form* form = slot.peek();
      if (!form) return;
      now[form->name()] = std::string(form->visible() ? "shown" : "hidden") + " caption=" + form->caption() +
                          " focus=" + (form->focus() ? form->focus()->name() : "none");
      for (std::size_t i = 0; i < form->controls().size(); ++i) {
        const platform::Control& c = *form->controls()[i];
        now[form->name() + "." + std::to_string(i) + "." + c.name()] = describe(c);
      }
      for (const auto& menu : form->menus()) now[form->name() + " menu"] += describe(*menu) + " ";
    };
    Program& p = program;
    add(p.Form4), add(p.Form1), add(p.GameRules), add(p.GameRules2), add(p.GameRules1a), add(p.GameRules1b);
    add(p.GameRules1c), add(p.Form3), add(p.Form2), add(p.frmThanx), add(p.EasterForm), add(p.PortraitForm);
    add(p.frmStats), add(p.frmStrategy);
    for (const platform::Form* form : backend.zOrder()) now["front"] += form->name() + " ";
    for (const auto& [key, value] : now) {
      auto it = last.find(key);
      if (it == last.end() || it->second != value) note(key + ": " + value);
    }
    for (const auto& [key, value] : last) {
      if (!now.count(key)) note(key + ": gone");
    }
    last = std::move(now);
  }

  // Lets `ms` milliseconds pass one at a time, recording after every one in
  // which a timer fired. A change at a moment when one run had a timer to
  // fire and the other had not shows as a change at another time.
  void wait(int ms) {
    record();
    for (int i = 0; i < ms; ++i) {
      const std::int64_t due = app.timers().nextDue();
      const bool fires = due >= 0 && due <= backend.nowMs() + 1;
      backend.advance(1);
      if (!fires) continue;
      ++wakeUps;
      record();
    }
  }

  TableForm& table() { return live(program.Form1); }
  void enterCheatWord(const std::string& word) {
    CheatForm& dialog = live(program.EasterForm);
    dialog.TxtEaster.typeText(word);
    dialog.Command1.click();
  }
};

struct Script {
  const char* name;
  std::function<void(TracedRun&)> play;
};
void PrintTo(const Script& script, std::ostream* out) { *out << script.name; }

const Script kScripts[] = {
    {"AWholeGameDownToOutOfCredit",
     [](TracedRun& r) {
       TableForm& t = r.startToTable();
       for (int hand = 0; hand < 40 && t.controlsForTests().Bet(5).enabled(); ++hand) {
         r.wait(3 + hand * 13 % 41);
         t.controlsForTests().Bet(5).click();
         r.wait(1 + hand * 7 % 23);
         if (!t.controlsForTests().cmd2.enabled()) break;  // out of credit
         stackDeck(t, nothingHand());
         t.controlsForTests().cmd2.click();
         t.controlsForTests().cmd3.click();
         r.wait(5 + hand % 11);
         t.controlsForTests().cmd1.click();
       }
       ASSERT_FALSE(r.backend.messageBoxes().empty());
       EXPECT_EQ(r.backend.messageBoxes().back().text, "Lo siento, ya no tienes credito");

     }},
    {"NewGameInEveryState",
     [](TracedRun& r) {
       TableForm& t = r.startToTable();
       auto newGame = [&] { t.controlsForTests().menu.NewGame.click(); };
       r.wait(30), newGame(), r.wait(25);
       t.controlsForTests().Bet(2).click(), r.wait(13), newGame(), r.wait(17);
       playHand(t, 1, nothingHand()), r.wait(9), newGame(), r.wait(40);
       playHand(t, 3, nothingHand()), r.wait(11), t.controlsForTests().cmd1.click(), r.wait(23);
       newGame(), r.wait(31);
       playHand(t, 5, nothingHand()), r.wait(4), t.controlsForTests().cmd1.click(), r.wait(57);
       for (int i = 0; i < 20 && t.controlsForTests().Bet(5).enabled(); ++i)
         t.controlsForTests().Bet(5).click(), r.wait(3), t.controlsForTests().cmd1.click();
       newGame(), r.wait(12), t.controlsForTests().Bet(5).click(), r.wait(19);
     }},
    {"CheatGestureTypedFast",
     [](TracedRun& r) {
       TableForm& t = r.startToTable();
       r.wait(42);
       startGesture(t), finishGesture(t), r.wait(150);
       t.controlsForTests().menu.About.click(), r.wait(120);  // the watcher brings the dialog back
       r.enterCheatWord("Cobre"), r.wait(60);
       startGesture(t), finishGesture(t), r.wait(130);
       r.enterCheatWord("cobre"), r.wait(90);
       r.enterCheatWord("Gente"), r.wait(70);
       ProgramRun::live(r.program.PortraitForm).Command1.click(), r.wait(50);
       ProgramRun::live(r.program.EasterForm).Command2.click(), r.wait(100);
     }},
    {"CheatGestureTypedSlowly",
     [](TracedRun& r) {
       TableForm& t = r.startToTable();
       // The watcher ticks every 100 ms from the table's load; the second key
       // comes at the very millisecond of one of its ticks.
       ASSERT_EQ(r.backend.nowMs() % 100, 0);
       r.wait(33);
       startGesture(t), r.wait(267), finishGesture(t), r.wait(7);
       r.wait(200), ProgramRun::live(r.program.EasterForm).Command2.click(), r.wait(255);
       // Typed straight into the counter field, the gesture's keys skipped.
       t.controlsForTests().Easter.setFocus(), t.controlsForTests().Easter.typeText("2"), r.wait(120);
       ProgramRun::live(r.program.EasterForm).Command2.click(), r.wait(20);
       startGesture(t), r.wait(50), t.controlsForTests().Easter.typeText("9"), r.wait(40), finishGesture(t),
           r.wait(150);
       t.controlsForTests().Easter.typeText("1"), r.wait(61), finishGesture(t), r.wait(99);
       r.enterCheatWord("Cobre"), r.wait(10);
     }},
    {"EverySecondaryWindow",
     [](TracedRun& r) {
       TableForm& t = r.startToTable();
       Program& p = r.program;
       r.wait(17);
       t.controlsForTests().menu.Reglasz.click(), r.wait(31);
       ProgramRun::live(p.GameRules).Label2.click(), r.wait(12);
       for (auto* page : {&p.GameRules2, &p.GameRules1a, &p.GameRules1b}) ProgramRun::live(*page).Avanzar.click(), r.wait(9);
       ProgramRun::live(p.GameRules1c).Retroceder.click(), r.wait(14);
       ProgramRun::live(p.GameRules1b).Avanzar.click(), r.wait(5), ProgramRun::live(p.GameRules1c).Avanzar.click(), r.wait(22);
       ProgramRun::live(p.GameRules).Command1.click(), r.wait(18);
       t.controlsForTests().menu.Rules.click(), r.wait(27), ProgramRun::live(p.Form3).Command1.click(), r.wait(3);
       t.controlsForTests().menu.Thanx.click(), r.wait(44), ProgramRun::live(p.frmThanx).Command1.click(), r.wait(8);
       t.controlsForTests().menu.About.click(), r.wait(16), ProgramRun::live(p.Form2).lblWeb.click(), r.wait(2);
       ProgramRun::live(p.Form2).Command1.click(), r.wait(19);
       t.controlsForTests().menu.Statistics.click(), r.wait(21);
       playHand(t, 2, trioOfKings()), r.wait(300), t.controlsForTests().cmd1.click(), r.wait(37);
       ProgramRun::live(p.frmStats).cmdClose.click(), r.wait(13);
       t.controlsForTests().menu.WarnMistakes.click(), t.controlsForTests().Bet(1).click(),
           t.controlsForTests().cmd2.click(), r.wait(6);
       t.controlsForTests().menu.Advice.click(), r.wait(11), t.controlsForTests().cmd3.click(), r.wait(24);
       t.controlsForTests().menu.BackSound.click(), r.wait(15), t.controlsForTests().menu.BackSound.click(), r.wait(15);
       // The strategy card follows the hands while it is open.
       t.controlsForTests().menu.Strategy.click(), r.wait(14);
       playHand(t, 4, nothingHand()), r.wait(29), t.controlsForTests().cmd1.click(), r.wait(8);
       t.controlsForTests().Bet(2).click(), r.wait(17), t.controlsForTests().cmd2.click(), r.wait(33);
     }},
    {"WinsWithTheirAnimation",
     [](TracedRun& r) {
       TableForm& t = r.startToTable();
       r.wait(21), playHand(t, 1, trioOfKings()), r.wait(700), t.controlsForTests().cmd1.click(), r.wait(333);
       playHand(t, 5, royalFlush()), r.wait(1500), t.controlsForTests().cmd1.click(), r.wait(50);
       playHand(t, 1, trioOfKings()), r.wait(100), t.controlsForTests().cmd1.click(), r.wait(1500);
       // The animation's end timer ticks every 1.2 s after a win until
       // "Aceptar", and "Juego Nuevo" leaves it running: the next win comes
       // at many phases of its period. Where the end timer ticks before the
       // first frame, it stops the animation before it shows.
       for (int phase = 0; phase < 12; ++phase) {
         r.wait(2500), t.controlsForTests().menu.NewGame.click(), r.wait(850 + 15 * phase);
         playHand(t, 1, trioOfKings());
       }
       r.wait(1500);
     }},
};

class SleepingTimers : public ::testing::TestWithParam<Script> {};

TEST_P(SleepingTimers, TheGameLooksTheSameAtEveryTickAndTheIdleTableSleeps) {
  TracedRun awake(false), sleeping(true);
  for (TracedRun* run : {&awake, &sleeping}) {
    GetParam().play(*run);
    run->wait(2000);  // the last win's sound and animation end
  }
  const int awakeBefore = awake.wakeUps, sleepingBefore = sleeping.wakeUps;
  awake.wait(1000), sleeping.wait(1000);

  std::size_t same = 0;
  while (same < awake.trace.size() && same < sleeping.trace.size() && awake.trace[same] == sleeping.trace[same])
    ++same;
  EXPECT_EQ(same, awake.trace.size()) << "never sleeping: " << (same < awake.trace.size() ? awake.trace[same] : "")
                                      << "\nsleeping: " << (same < sleeping.trace.size() ? sleeping.trace[same] : "");
  EXPECT_EQ(same, sleeping.trace.size());
  EXPECT_GT(awake.trace.size(), 100u) << "the script played nothing";

  // A table left alone: the out-of-credit check and the gesture watcher
  // sleep. (The animation's end timer, which reads nothing and does not
  // sleep, ticks every 1.2 s after a win until the next "Aceptar".)
  EXPECT_GE(awake.wakeUps - awakeBefore, 10) << "the watcher alone ticks ten times a second";
  EXPECT_LE(sleeping.wakeUps - sleepingBefore, 1);
  TableForm& table = sleeping.table();
  for (const platform::Timer* timer : {&table.timersForTests().timermoney, &table.timersForTests().EasterTimer}) {
    EXPECT_TRUE(!timer->enabled() || sleeping.app.timers().asleep(*timer)) << timer->name();
  }
  EXPECT_LT(sleeping.wakeUps, awake.wakeUps);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SleepingTimers, ::testing::ValuesIn(kScripts),
                         [](const auto& script) { return std::string(script.param.name); });

}  // namespace
}  // namespace naipera::ui::test
