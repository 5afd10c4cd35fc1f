#pragma once
// A window timer: an interval in milliseconds and an on/off switch. Switching
// on a timer that is already on changes nothing (its period is not restarted);
// an interval change applies to the period that is running. Ticks come no
// faster than the scheduler's minimum period, except the first one after
// switching on, which comes after the timer's own interval.

#include <cstdint>
#include <functional>
#include <string>

namespace naipera::platform {

class Form;
class TimerScheduler;

class Timer {
 public:
  Timer(Form& form, std::string name, int intervalMs, bool enabled);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  int interval() const { return interval_; }
  void setInterval(int intervalMs);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  std::function<void()> onTick;

  // The form has loaded or unloaded: a timer ticks only while its form is loaded.
  void attach(TimerScheduler& scheduler);
  void detach();

 private:
  friend class TimerScheduler;
  Form& form_;
  std::string name_;
  int interval_;
  bool enabled_;
  TimerScheduler* scheduler_ = nullptr;
};

}  // namespace naipera::platform
