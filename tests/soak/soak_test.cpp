// Long runs of random player actions on the whole program on the headless
// backend: clicks on every control of every open window (enabled or not),
// menu entries, the hidden gesture's keys, typed words, time passing, and
// message boxes answered, sometimes only after a while. Inputs come at least
// one timer period apart, as a player's do. After every step the
// table must be in one of the states of a hand and its credit must match the
// bets and payouts made so far.
//
// Seeded and reproducible. In CI a few seconds, on four fixed seeds; longer
// and with a new seed besides three fixed ones on demand (make soak does so):
//   NAIPERA_SOAK_STEPS=1000000 NAIPERA_SOAK_RANDOM_SEED=1 build/bin/soak_tests
// or one seed again: NAIPERA_SOAK_SEED=42 build/bin/soak_tests
// (20000 steps for each seed by default).
// A failure names the seed, the step and the last actions.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/pay_table.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "platform/list_view.h"
#include "platform/timer_scheduler.h"
#include "tests/ui/checked_timers.h"
#include "tests/ui/table_state.h"
#include "ui/program.h"

namespace naipera::ui::test {
namespace {

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  if (!value || !*value) return fallback;
  return std::strtoull(value, nullptr, 10);
}

// After a refused draw the one-shot reset clears the marks but leaves the blue
// buttons shown; a blue button then stands over an unmarked card until it is
// pressed. The table of states names the hand "dealt" there too.
bool dealtWithStaleBlueButtons(TableForm& t) {
  for (int i = 1; i <= 5; ++i) {
    if (t.controlsForTests().Bet(i).enabled() || t.controlsForTests().Player(i + 5).visible() ||
        !t.controlsForTests().Player(i).visible() || !t.controlsForTests().Change(i).enabled())
      return false;
    const bool marked = t.controlsForTests().Player(i).borderStyle() == 1;
    const bool normal =
        t.controlsForTests().Change(i).visible() == !marked && t.controlsForTests().NewChange(i).visible() == marked;
    const bool stale =
        !marked && t.controlsForTests().NewChange(i).visible() && !t.controlsForTests().Change(i).visible();
    if (!normal && !stale) return false;
  }
  return t.controlsForTests().cmd4.enabled() && t.controlsForTests().cmd3.enabled() &&
         !t.controlsForTests().cmd1.enabled() && !t.controlsForTests().cmd2.enabled();
}

std::string handState(TableForm& t) {
  std::string state = stateOf(t);
  if (state == "none" && dealtWithStaleBlueButtons(t)) state = "dealt";
  return state;
}

class Soak {
 public:
  explicit Soak(std::uint64_t seed) : seed_(seed), random_(seed) {
    backend_.attach(app_);
    checkSleepingTimers(app_);
    // Timers may run while a message box waits for its OK.
    backend_.whileMessageBoxOpen = [this](const platform::headless::MessageBoxRecord& box) {
      note("message box \"" + box.text + "\"");
      if (pick(4) == 0) backend_.advance(pick(50));
    };
  }

  // Runs `steps` random actions; the first failed check ends the run.
  void run(std::uint64_t steps) {
    program_.start();
    advance(ui::SplashForm::kShowMs);
    ASSERT_NO_FATAL_FAILURE(check(0));
    for (std::uint64_t step = 1; step <= steps; ++step) {
      // Every other stretch is plain play, with no new game and no "Cobre",
      // so that the credit can run out.
      plain_ = (step / kStretch) % 2 == 1;
      if (act()) {
        ASSERT_NO_FATAL_FAILURE(check(step));
        // A player's next input comes one timer period later at the soonest;
        // the 1 ms timers (10 ms in practice) run in between.
        advance(kTimerPeriodMs + static_cast<std::int64_t>(pick(40)));
      }
      ASSERT_NO_FATAL_FAILURE(check(step));
    }
    table().controlsForTests().cmd4.click();
    EXPECT_TRUE(app_.ended()) << where(steps);
  }

  // How often each state of a hand was seen after a step, and the events.
  const std::map<std::string, std::uint64_t>& seen() const { return seen_; }

 private:
  TableForm& table() { return *program_.Form1.peek(); }

  std::uint64_t pick(std::uint64_t n) { return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(random_); }

  void note(std::string action) {
    recent_.push_back(std::move(action));
    if (recent_.size() > 25) recent_.pop_front();
  }

  std::string where(std::uint64_t step) const {
    std::ostringstream out;
    out << "seed " << seed_ << " (NAIPERA_SOAK_SEED=" << seed_ << "), step " << step << "; last actions:";
    for (const auto& a : recent_) out << "\n  " << a;
    return out.str();
  }

  void advance(std::int64_t ms) {
    note("advance " + std::to_string(ms) + " ms");
    backend_.advance(ms);
  }

  // One random action; true when it was the player's input.
  bool act() {
    switch (pick(20)) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7:
        clickTableButton();
        break;
      case 8: case 9:
        advance(static_cast<std::int64_t>(pick(4) == 0 ? pick(3000) : pick(120)));
        return false;
      case 10:
        clickMenu();
        break;
      case 11: case 12:
        gestureKey();
        break;
      case 13:
        typeIntoCounter();
        break;
      case 14: case 15: case 16:
        useCheatDialog();
        break;
      default:
        useOtherWindow();
    }
    return true;
  }

  void clickTableButton() {
    TableForm& t = table();
    const auto n = static_cast<int>(pick(5)) + 1;
    switch (pick(8)) {
      case 0: case 1: return clickBet(n);
      case 2: note("Change" + std::to_string(n)); return t.controlsForTests().Change(n).click();
      case 3: note("NewChange" + std::to_string(n)); return t.controlsForTests().NewChange(n).click();
      case 4: note("Repartir"); return t.controlsForTests().cmd2.click();
      case 5: case 6: return draw();
      default: note("Aceptar"); return t.controlsForTests().cmd1.click();
    }
  }

  void clickBet(int n) {
    TableForm& t = table();
    const bool taken = t.controlsForTests().Bet(n).enabled() && t.controlsForTests().Bet(n).visible();
    note("bet " + std::to_string(n) + (taken ? "" : " (disabled)"));
    t.controlsForTests().Bet(n).click();
    if (taken) credit_ -= n;
  }

  void draw() {
    TableForm& t = table();
    const bool couldDraw = t.controlsForTests().cmd3.enabled();
    note(std::string("Cambiar at the right") + (couldDraw ? "" : " (disabled)"));
    t.controlsForTests().cmd3.click();
    if (!couldDraw || !t.controlsForTests().cmd1.enabled() || t.controlsForTests().cmd3.enabled())
      return;  // refused, or nothing happened
    const std::int64_t bet = core::numberFromText(t.controlsForTests().TextBet.text());
    const core::PayRow* row = core::payRowFor(core::numberFromText(t.controlsForTests().PlayTotal.text()),
                                              core::numberFromText(t.controlsForTests().PlayTotal2.text()));
    if (row && bet >= 1 && bet <= 5) {
      credit_ += row->bets[static_cast<std::size_t>(bet - 1)].amount;
      ++seen_["(payout)"];
    }
    note("  drew \"" + t.controlsForTests().PlayerHand.text() + "\" at bet " + t.controlsForTests().TextBet.text() +
         ", credit " + t.controlsForTests().PlayerMoney.text());
  }

  void clickMenu() {
    // A new game now and then only, so that the credit can run out.
    TableMenus& m = table().controlsForTests().menu;
    platform::MenuItem* const items[] = {&m.BackSound, &m.Reglasz, &m.Rules, &m.Thanx, &m.About, &m.Strategy, &m.Analysis};
    platform::MenuItem* item = !plain_ && pick(12) == 0 ? &m.NewGame : items[pick(std::size(items))];
    note("menu " + item->name());
    item->click();
    if (item == &m.NewGame) credit_ = 100;
  }

  // Ctrl+S in the description and Ctrl+P in the counter, with now and then
  // another shift state or another key.
  void gestureKey() {
    TableForm& t = table();
    const int shift = pick(3) == 0 ? static_cast<int>(pick(8)) : 2;
    if (pick(2) == 0) {
      const int key = pick(5) == 0 ? 80 : 83;
      note("key " + std::to_string(key) + " shift " + std::to_string(shift) + " in PlayerHand");
      t.controlsForTests().PlayerHand.setFocus();
      t.controlsForTests().PlayerHand.keyDown(key, shift);
    } else {
      const int key = pick(5) == 0 ? 83 : 80;
      note("key " + std::to_string(key) + " shift " + std::to_string(shift) + " in Easter");
      t.controlsForTests().Easter.keyDown(key, shift);
    }
  }

  void typeIntoCounter() {
    static const char* const kTexts[] = {"", "1", "10", "x", "99999999999999999999", "-3"};
    const char* text = kTexts[pick(std::size(kTexts))];
    note(std::string("type \"") + text + "\" into Easter");
    table().controlsForTests().Easter.typeText(text);
  }

  void useCheatDialog() {
    CheatForm* dialog = program_.EasterForm.peek();
    if (!dialog || !dialog->visible()) return gestureKey();
    static const char* const kWords[] = {"Cobre", "Cobre", "Gente", "cobre", "Cobre ", "GENTE", ""};
    switch (pick(3)) {
      case 0: {
        const char* word = kWords[pick(std::size(kWords))];
        if (plain_ && word == std::string(CheatForm::kCreditWord)) word = "Gente";
        note(std::string("type \"") + word + "\" into the cheat dialog");
        dialog->TxtEaster.typeText(word);
        return;
      }
      case 1: {
        const bool cheat = dialog->TxtEaster.text() == CheatForm::kCreditWord;
        note("cheat dialog Aceptar with \"" + dialog->TxtEaster.text() + "\"");
        dialog->Command1.click();
        if (cheat) {
          credit_ = 9999;
          ++seen_["(Cobre)"];
        }
        return;
      }
      default:
        note("cheat dialog Cancelar");
        return dialog->Command2.click();
    }
  }

  // Any control of any other visible window: buttons, links, text fields,
  // and now and then its close box.
  void useOtherWindow() {
    std::vector<platform::Form*> open;
    for (const platform::Form* f : backend_.zOrder())
      if (f != &table() && f->visible()) open.push_back(const_cast<platform::Form*>(f));
    if (open.empty()) return clickMenu();
    platform::Form& form = *open[pick(open.size())];
    if (pick(8) == 0) {
      note("close box of " + form.name());
      return form.requestClose();
    }
    const auto& controls = form.controls();
    if (controls.empty()) return;
    platform::Control* control = controls[pick(controls.size())];
    if (auto* button = dynamic_cast<platform::Button*>(control)) {
      const auto* dialog = dynamic_cast<CheatForm*>(&form);
      const bool cheat = dialog && button == &dialog->Command1 && dialog->TxtEaster.text() == CheatForm::kCreditWord;
      note("click " + form.name() + "." + button->name());
      button->click();
      if (cheat) credit_ = 9999;
    } else if (auto* label = dynamic_cast<platform::Label*>(control)) {
      note("click " + form.name() + "." + label->name());
      label->click();
    } else if (auto* field = dynamic_cast<platform::TextField*>(control)) {
      note("type into " + form.name() + "." + field->name());
      field->typeText(pick(2) ? "Gente" : plain_ ? "abc" : "Cobre");
    } else if (auto* list = dynamic_cast<platform::ListView*>(control)) {
      if (pick(3) == 0) {
        note("wheel on " + form.name() + "." + list->name());
        list->turnWheel(pick(2) ? 1 : -1);
      } else {
        const auto key = static_cast<platform::ListKey>(pick(6));
        note("key " + std::to_string(static_cast<int>(key)) + " on " + form.name() + "." + list->name());
        list->pressKey(key);
      }
    }
  }

  void check(std::uint64_t step) {
    ASSERT_FALSE(app_.ended()) << where(step);
    ASSERT_NE(program_.Form1.peek(), nullptr) << where(step);
    TableForm& t = table();
    const std::string state = handState(t);
    ASSERT_NE(state, "none") << where(step);
    ++seen_[state];
    ASSERT_EQ(t.controlsForTests().PlayerMoney.text(), core::textFromNumber(credit_)) << where(step);
  }

  std::uint64_t seed_;
  std::mt19937_64 random_;
  platform::headless::HeadlessBackend backend_;
  platform::Application app_{backend_};
  std::uint64_t shuffles_ = 0;
  Program program_{app_, services()};
  std::int64_t credit_ = 100;
  std::deque<std::string> recent_;
  std::map<std::string, std::uint64_t> seen_;
  static constexpr std::uint64_t kStretch = 4000;
  static constexpr std::int64_t kTimerPeriodMs = platform::TimerScheduler::kMinimumPeriodMs;
  bool plain_ = false;

  TableServices services() {
    TableServices s;
    // Every shuffle gets its own reading, from the seed and the virtual time.
    s.clock = [this] { return seed_ * 1000003u + static_cast<std::uint64_t>(backend_.nowMs()) * 1000u + ++shuffles_; };
    s.programFolder = "/nonexistent naipera folder";
    return s;
  }
};

TEST(Soak, RandomPlayKeepsTheTableInAStateOfAHandWithTheCreditAccountedFor) {
  const std::uint64_t steps = envNumber("NAIPERA_SOAK_STEPS", 20000);
  const char* fixedSeed = std::getenv("NAIPERA_SOAK_SEED");
  std::vector<std::uint64_t> seeds;
  if (fixedSeed && *fixedSeed) {
    seeds.push_back(envNumber("NAIPERA_SOAK_SEED", 1));
  } else if (envNumber("NAIPERA_SOAK_RANDOM_SEED", 0) != 0) {
    // A few fixed seeds, and one that changes from run to run.
    seeds = {1, 2, 3, std::random_device{}()};
  } else {
    seeds = {1, 2, 3, 4};
  }
  std::map<std::string, std::uint64_t> reached;
  for (std::uint64_t seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Soak soak(seed);
    soak.run(steps);
    if (HasFatalFailure()) return;
    std::string summary;
    for (const auto& [what, times] : soak.seen()) summary += " " + what + ": " + std::to_string(times) + ";";
    std::printf("seed %llu, %llu steps:%s\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(steps), summary.c_str());
    for (const auto& [what, times] : soak.seen()) reached[what] += times;
  }
  // Runs long enough to mean something pass, together, through every state;
  // a single seed may miss a rare one (out of credit, say) by chance.
  if (steps >= 2000 && seeds.size() > 1) {
    for (const char* state : {"betting at start", "betting", "betting, fresh game", "bet placed", "dealt",
                              "hand over", "out of credit", "(payout)", "(Cobre)"})
      EXPECT_GT(reached.count(state), 0u) << state << " never reached";
  }
}

}  // namespace
}  // namespace naipera::ui::test
