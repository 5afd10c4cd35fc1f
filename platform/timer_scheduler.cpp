#include "platform/timer_scheduler.h"

#include <algorithm>

#include "platform/timer.h"

namespace naipera::platform {

TimerScheduler::TimerScheduler(std::function<std::int64_t()> now, std::function<void()> changed)
    : now_(std::move(now)), changed_(std::move(changed)) {}

std::int64_t TimerScheduler::period(const Timer& timer) {
  return std::max<std::int64_t>(timer.interval(), kMinimumPeriodMs);
}

TimerScheduler::Entry* TimerScheduler::find(const Timer& timer) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
  return it == entries_.end() ? nullptr : &*it;
}

const TimerScheduler::Entry* TimerScheduler::find(const Timer& timer) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
  return it == entries_.end() ? nullptr : &*it;
}

void TimerScheduler::start(Timer& timer) {
  if (find(timer)) return;  // already running: the period is not restarted
  if (timer.interval() <= 0) return;  // an interval of 0 never ticks
  const std::int64_t now = now_();
  // The first tick of a fast timer comes after its own interval, so that a
  // coin sound starts within a millisecond of the win; later ticks keep the
  // minimum period.
  const std::int64_t first = std::min<std::int64_t>(timer.interval(), period(timer));
  entries_.push_back(Entry{&timer, now, now + first, nextOrder_++, false});
  changed_();
}

void TimerScheduler::stop(Timer& timer) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
  if (it == entries_.end()) return;
  entries_.erase(it);
  changed_();
}

void TimerScheduler::intervalChanged(Timer& timer) {
  Entry* entry = find(timer);
  if (!entry) {
    if (timer.enabled()) start(timer);
    return;
  }
  if (timer.interval() <= 0) {
    stop(timer);
    return;
  }
  entry->due = entry->anchor + period(timer);
  changed_();
}

bool TimerScheduler::running(const Timer& timer) const { return find(timer) != nullptr; }

std::int64_t TimerScheduler::nextDue() const {
  std::int64_t best = -1;
  for (const Entry& e : entries_) {
    if (!e.ticking && (best < 0 || e.due < best)) best = e.due;
  }
  return best;
}

void TimerScheduler::fireDue(const std::function<void(Timer&)>& tick) {
  const std::int64_t now = now_();
  // Each timer fires at most once per call; handlers may start, stop or
  // retime any timer, so the list is searched afresh after every tick.
  std::vector<const Timer*> fired;
  for (;;) {
    Entry* next = nullptr;
    for (Entry& e : entries_) {
      if (e.ticking || e.due > now) continue;
      if (std::find(fired.begin(), fired.end(), e.timer) != fired.end()) continue;
      if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) next = &e;
    }
    if (!next) break;
    Timer* timer = next->timer;
    fired.push_back(timer);
    // Late ticks are not caught up: the next one comes a whole period later.
    next->anchor = now;
    next->due = now + period(*timer);
    next->ticking = true;
    tick(*timer);
    if (Entry* after = find(*timer)) after->ticking = false;
  }
  changed_();
}

}  // namespace naipera::platform
