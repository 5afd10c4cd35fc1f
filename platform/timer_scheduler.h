#pragma once
// Keeps the due times of all running timers on one clock and fires them in
// order. Both backends share it: the Qt backend wakes it from its event loop
// on the monotonic clock, the headless one from a virtual clock that tests
// advance.
//
// A timer that declares what it reads (Timer::readsOnly) sleeps after a tick
// that changed nothing in the window model: it has no due time, so the event
// loop does not wake for it. A change of one of the controls it reads wakes
// it for the tick that would have come next on its grid (the time of its last
// tick plus whole periods), so that it ticks at the same times, in the same
// order among the other timers, and sees the same state as if it had never
// slept.
//
// Tests can have the scheduler check that promise (setChecking): a sleeping
// timer's handler then still runs at each tick it sleeps through, and a
// handler that changes anything there (a control of any window, or whatever
// else the program reports as a change: a sound, an announcement, a
// statistic) breaks its declaration, which the scheduler reports. Those ticks
// count for no due time (nextDue), only for nextCheck(), so that everything
// else behaves as with checking off.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace naipera::platform {

class Control;
class Timer;

class TimerScheduler {
 public:
  // Ticks come no faster than this, like the window timers of desktop systems:
  // the many 1 ms timers of the table then cost almost nothing.
  static constexpr std::int64_t kMinimumPeriodMs = 10;

  // `now` reads the clock in milliseconds; `changed` is told whenever the
  // earliest due time may have moved.
  TimerScheduler(std::function<std::int64_t()> now, std::function<void()> changed);

  void start(Timer& timer);
  void stop(Timer& timer);
  void intervalChanged(Timer& timer);
  void readsChanged(Timer& timer);
  bool running(const Timer& timer) const;
  // Running, and waiting for a change of what it reads.
  bool asleep(const Timer& timer) const;

  // On by default. Off, every timer ticks on its grid whether or not anything
  // changed; the program behaves the same either way.
  void setSleeping(bool allowed);

  // Off (null) by default. On, `broken` is told of every tick slept through
  // whose handler changed something.
  void setChecking(std::function<void(const Timer& timer)> broken);
  // The earliest tick slept through still to be checked, or -1.
  std::int64_t nextCheck() const;

  // Something in the window model changed: a property of `control`, or, with
  // no control, anything else a handler can do (a window shown, the focus
  // moved, a message box, a timer switched).
  void modelChanged(const Control* control);

  // The earliest due time, or -1 when no timer is due (none runs, or all sleep).
  std::int64_t nextDue() const;
  // Fires every timer due at the current time once, earliest first. A timer
  // whose previous tick has not returned yet (its handler opened a modal
  // message box, say) is not fired again meanwhile. With checking on, the
  // ticks slept through until now are checked among them, in their turn.
  void fireDue(const std::function<void(Timer&)>& tick);
  // The backend's clock has moved on with every tick due until now fired
  // (a virtual clock moved while a handler waits in a message box, say).
  void caughtUp();

 private:
  struct Entry {
    Timer* timer;
    std::int64_t anchor;  // time of the last tick, or of the switch-on
    std::int64_t period;  // of the ticks after `anchor`
    std::int64_t due;     // while asleep, the next tick slept through
    std::uint64_t order;  // breaks ties by switch-on order
    bool ticking;
    bool asleep;
  };
  // The tick being fired now.
  struct Firing {
    std::int64_t due;
    std::uint64_t order;
  };
  static std::int64_t period(const Timer& timer);
  Entry* find(const Timer& timer);
  const Entry* find(const Timer& timer) const;
  bool passed(const Entry& entry, std::int64_t at, std::int64_t now) const;
  void wake(Entry& entry);
  // Wakes the sleeping timers that read this; true when one woke.
  template <class Read>
  bool wakeReaders(const Read* read, const std::vector<const Read*>& (Timer::*reads)() const);

  std::function<std::int64_t()> now_;
  std::function<void()> changed_;
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t revision_ = 0;  // counts changes of the window model
  bool sleeping_ = true;
  std::function<void(const Timer&)> broken_;
  std::optional<Firing> firing_;
  std::int64_t settled_ = -1;  // every tick due up to this time has fired
};

}  // namespace naipera::platform
