#pragma once
// The program's tests run with every sleeping timer checked: a tick that a
// timer sleeps through still runs its handler, and one that would have
// changed anything (a control of any window, a sound, the music, an
// announcement, a statistic) fails the test, naming the timer. Its
// declaration (Timer::readsOnly) leaves out something its handler reads.

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/timer.h"

namespace naipera::ui::test {

inline void checkSleepingTimers(platform::Application& app) {
  app.timers().setChecking([&app](const platform::Timer& timer) {
    ADD_FAILURE() << "timer \"" << timer.name() << "\" of window \"" << timer.form().name()
                  << "\" changed something at " << app.nowMs()
                  << " ms, at a tick it slept through: its handler reads more than it declares";
  });
}

}  // namespace naipera::ui::test
