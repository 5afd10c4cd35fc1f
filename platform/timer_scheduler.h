#pragma once
// Keeps the due times of all running timers on one clock and fires them in
// order. Both backends share it: the Qt backend wakes it from its event loop
// on the monotonic clock, the headless one from a virtual clock that tests
// advance.

#include <cstdint>
#include <functional>
#include <vector>

namespace naipera::platform {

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
  bool running(const Timer& timer) const;

  // The earliest due time, or -1 when no timer runs.
  std::int64_t nextDue() const;
  // Fires every timer due at the current time once, earliest first. A timer
  // whose previous tick has not returned yet (its handler opened a modal
  // message box, say) is not fired again meanwhile.
  void fireDue(const std::function<void(Timer&)>& tick);

 private:
  struct Entry {
    Timer* timer;
    std::int64_t anchor;  // time of the last tick, or of the switch-on
    std::int64_t due;
    std::uint64_t order;  // breaks ties by switch-on order
    bool ticking;
  };
  static std::int64_t period(const Timer& timer);
  Entry* find(const Timer& timer);
  const Entry* find(const Timer& timer) const;

  std::function<std::int64_t()> now_;
  std::function<void()> changed_;
  std::vector<Entry> entries_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace naipera::platform
