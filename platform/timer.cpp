/*
 * Holds a timer's interval, switch and declared reads, and passes changes on to the scheduler
 * while one is attached. Without one the values are just stored, and attach() starts the timer if
 * it is switched on by then.
 */
#include "platform/timer.h"

#include <stdexcept>

#include "platform/control.h"
#include "platform/form.h"
#include "platform/timer_scheduler.h"

namespace naipera::platform {

Timer::Timer(Form& form, std::string name, int intervalMs, bool enabled)
    : form_(form), name_(std::move(name)), interval_(intervalMs), enabled_(enabled) {
  form_.registerTimer(*this);
}

Timer::~Timer() {
  // The scheduler's entries point at the timer, so it has to leave them before it is gone.
  detach();
  form_.unregisterTimer(*this);
}

void Timer::setInterval(int intervalMs) {
  if (interval_ == intervalMs) return;
  interval_ = intervalMs;
  // A timer whose interval was 0 has no entry even when switched on; this call also starts it once
  // the interval is positive.
  if (scheduler_ && enabled_) scheduler_->intervalChanged(*this);
}

void Timer::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!scheduler_) return;
  if (enabled_) {
    scheduler_->start(*this);
  } else {
    scheduler_->stop(*this);
  }
}

void Timer::readsOnly(std::vector<const Control*> controls, std::vector<const Timer*> timers) {
  // What belongs to another window may be destroyed while this timer sleeps on it.
  for (const Control* control : controls) {
    if (!control || &control->form() != &form_)
      throw std::invalid_argument("timer \"" + name_ + "\" may only read controls of its own window");
  }
  for (const Timer* timer : timers) {
    if (!timer || &timer->form_ != &form_ || timer == this)
      throw std::invalid_argument("timer \"" + name_ + "\" may only read other timers of its own window");
  }
  // Stored only after both checks, so a throw leaves the earlier declaration whole.
  reads_ = std::move(controls);
  timerReads_ = std::move(timers);
  if (scheduler_) scheduler_->readsChanged(*this);
}

void Timer::attach(TimerScheduler& scheduler) {
  scheduler_ = &scheduler;
  if (enabled_) scheduler_->start(*this);
}

void Timer::detach() {
  if (scheduler_) scheduler_->stop(*this);
  scheduler_ = nullptr;
}

}  // namespace naipera::platform
