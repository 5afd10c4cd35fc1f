#pragma once
// The whole program on the headless backend with a virtual clock: the splash,
// the table and every other window, as the program wires them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/headless/headless_backend.h"
#include "tests/ui/checked_timers.h"
#include "ui/program.h"

namespace naipera::ui::test {

// One run of the program; tests that compare runs make several.
struct ProgramRun {
  platform::headless::HeadlessBackend backend;
  platform::Application app{backend};
  Program program{app, fixedClock()};

  ProgramRun() {
    backend.attach(app);
    checkSleepingTimers(app);
  }

  static TableServices fixedClock() {
    TableServices services;
    services.clock = [] { return std::uint64_t{777}; };
    return services;
  }

  // Starts the program and lets the splash give way to the table.
  TableForm& startToTable() {
    program.start();
    backend.advance(SplashForm::kShowMs);
    return live(program.Form1);
  }

  // The window in a slot, which must exist: looking must not create it.
  template <class F>
  static F& live(platform::FormSlot<F>& slot) {
    F* form = slot.peek();
    if (!form) throw std::logic_error("the window does not exist");
    return *form;
  }

  static std::string stateOf(const platform::FormSlotBase& slot) {
    return !slot.exists() ? "absent" : slot.visible() ? "visible" : "hidden";
  }

  const platform::Form* front() const { return backend.zOrder().empty() ? nullptr : backend.zOrder().back(); }
  std::string frontName() const { return front() ? front()->name() : std::string("none"); }
};

struct ProgramFixture : ::testing::Test, ProgramRun {};

}  // namespace naipera::ui::test
