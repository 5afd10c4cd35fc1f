#pragma once
// A window timer: an interval in milliseconds and an on/off switch. Switching
// on a timer that is already on changes nothing (its period is not restarted);
// an interval change applies to the period that is running. Ticks come no
// faster than the scheduler's minimum period, except the first one after
// switching on, which comes after the timer's own interval.
//
// A timer may declare the controls and the timers its handler reads
// (readsOnly). Its handler then promises to act only through the window
// model and only as those controls and those timers' switches say: after a tick that changed nothing, the next ticks would
// change nothing either until one of them changes. The scheduler lets such a
// timer sleep meanwhile, so that an idle window costs no wake-ups; the tick
// after a change comes at the time it would have come anyway.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace naipera::platform {

class Control;
class Form;
class TimerScheduler;

class Timer {
 public:
  Timer(Form& form, std::string name, int intervalMs, bool enabled);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  const Form& form() const { return form_; }
  int interval() const { return interval_; }
  void setInterval(int intervalMs);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  std::function<void()> onTick;

  // The controls and the other timers (their switch and interval) the
  // handler reads, all of the timer's own form. A timer that declares
  // nothing (the default) never sleeps.
  void readsOnly(std::vector<const Control*> controls, std::vector<const Timer*> timers = {});
  const std::vector<const Control*>& reads() const { return reads_; }
  const std::vector<const Timer*>& timerReads() const { return timerReads_; }
  bool declaresReads() const { return !reads_.empty() || !timerReads_.empty(); }

  // The form has loaded or unloaded: a timer ticks only while its form is loaded.
  void attach(TimerScheduler& scheduler);
  void detach();

 private:
  friend class TimerScheduler;
  Form& form_;
  std::string name_;
  int interval_;
  bool enabled_;
  std::vector<const Control*> reads_;
  std::vector<const Timer*> timerReads_;
  TimerScheduler* scheduler_ = nullptr;
};

}  // namespace naipera::platform
