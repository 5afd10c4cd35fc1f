#pragma once
// The real table window on the headless backend with a virtual clock, and
// services that record what the table asked for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cards.h"
#include "core/game_statistics.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "table_driver.h"
#include "tests/ui/checked_timers.h"
#include "ui/table_form.h"

namespace naipera::ui::test {

struct TableFixture : ::testing::Test {
  platform::headless::HeadlessBackend backend;
  platform::Application app{backend};
  std::vector<std::string> calls;  // "music start", "music stop", "sound <file>"
  std::vector<TableWindow> shown;  // windows the table opened
  std::uint64_t clockReading = 12345;  // frozen unless a test moves it
  std::vector<core::PlayedHand> played;  // hands the table reported
  platform::FormSlot<TableForm> slot{app, [this] { return std::make_unique<TableForm>(app, services()); }};

  TableFixture() {
    backend.attach(app);
    checkSleepingTimers(app);
  }

  TableServices services() {
    TableServices s;
    s.clock = [this] { return clockReading; };
    s.startMusic = [this] { calls.push_back("music start"); };
    s.stopMusic = [this] { calls.push_back("music stop"); };
    s.playSound = [this](const std::string& path) { calls.push_back("sound " + path); };
    s.programFolder = "/prog dir";
    s.showWindow = [this](TableWindow window) { shown.push_back(window); };
    s.handPlayed = [this](const core::PlayedHand& hand) { played.push_back(hand); };
    return s;
  }

  TableForm& open() {
    slot.show();
    return *slot.peek();
  }
  TableForm& table() { return *slot.peek(); }

  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

  void stackDeck(const std::vector<int>& cards) { test::stackDeck(table(), cards); }
  void playHand(int bet, const std::vector<int>& cards) { test::playHand(table(), bet, cards); }
};

}  // namespace naipera::ui::test
