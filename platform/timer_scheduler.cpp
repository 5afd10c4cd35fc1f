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
  ++revision_;
  wakeReaders(&timer, &Timer::timerReads);
  const std::int64_t now = now_();
  // The first tick of a fast timer comes after its own interval, so that a
  // coin sound starts within a millisecond of the win; later ticks keep the
  // minimum period.
  const std::int64_t first = std::min<std::int64_t>(timer.interval(), period(timer));
  entries_.push_back(Entry{&timer, now, period(timer), now + first, nextOrder_++, false, false});
  changed_();
}

void TimerScheduler::stop(Timer& timer) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
  if (it == entries_.end()) return;
  ++revision_;
  entries_.erase(it);
  wakeReaders(&timer, &Timer::timerReads);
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
  ++revision_;
  wakeReaders(&timer, &Timer::timerReads);
  if (entry->asleep) {
    // Its unseen ticks went on until now; the new period counts from the
    // last of them, and that tick comes for real.
    const std::int64_t now = now_();
    std::int64_t last = entry->anchor + (now - entry->anchor) / entry->period * entry->period;
    if (last > entry->anchor && !passed(*entry, last, now)) last -= entry->period;
    entry->anchor = last;
    entry->asleep = false;
  }
  entry->period = period(timer);
  entry->due = entry->anchor + entry->period;
  changed_();
}

void TimerScheduler::readsChanged(Timer& timer) {
  Entry* entry = find(timer);
  if (!entry || !entry->asleep) return;
  wake(*entry);
  changed_();
}

bool TimerScheduler::running(const Timer& timer) const { return find(timer) != nullptr; }

bool TimerScheduler::asleep(const Timer& timer) const {
  const Entry* entry = find(timer);
  return entry && entry->asleep;
}

void TimerScheduler::setSleeping(bool allowed) {
  sleeping_ = allowed;
  if (allowed) return;
  for (Entry& e : entries_) {
    if (e.asleep) wake(e);
  }
  changed_();
}

// Whether the timer's tick at `at` would already have fired by now. Every
// tick due before the present has; of those due right now, the ones before
// the tick being fired, in the order of due time and then switch-on order,
// unless the handler let the due timers run meanwhile (a message box whose
// loop went on to this time, or pending events let run). Outside of firing,
// every tick due now has fired: the backends fire due timers before they
// deliver input of the same moment.
bool TimerScheduler::passed(const Entry& entry, std::int64_t at, std::int64_t now) const {
  if (at != now) return at < now;
  if (!firing_ || settled_ >= now) return true;
  return at < firing_->due || (at == firing_->due && entry.order < firing_->order);
}

void TimerScheduler::wake(Entry& entry) {
  const std::int64_t now = now_();
  const std::int64_t ticks = std::max<std::int64_t>(1, (now - entry.anchor + entry.period - 1) / entry.period);
  std::int64_t at = entry.anchor + ticks * entry.period;
  if (passed(entry, at, now)) at += entry.period;
  entry.due = at;
  entry.asleep = false;
}

template <class Read>
bool TimerScheduler::wakeReaders(const Read* read, const std::vector<const Read*>& (Timer::*reads)() const) {
  bool woke = false;
  for (Entry& e : entries_) {
    if (!e.asleep) continue;
    const auto& list = (e.timer->*reads)();
    if (std::find(list.begin(), list.end(), read) == list.end()) continue;
    wake(e);
    woke = true;
  }
  return woke;
}

void TimerScheduler::modelChanged(const Control* control) {
  ++revision_;
  if (control && wakeReaders(control, &Timer::reads)) changed_();
}

std::int64_t TimerScheduler::nextDue() const {
  std::int64_t best = -1;
  for (const Entry& e : entries_) {
    if (!e.ticking && !e.asleep && (best < 0 || e.due < best)) best = e.due;
  }
  return best;
}

void TimerScheduler::setChecking(std::function<void(const Timer& timer)> broken) { broken_ = std::move(broken); }

std::int64_t TimerScheduler::nextCheck() const {
  std::int64_t best = -1;
  if (!broken_) return best;
  for (const Entry& e : entries_) {
    if (!e.ticking && e.asleep && (best < 0 || e.due < best)) best = e.due;
  }
  return best;
}

void TimerScheduler::fireDue(const std::function<void(Timer&)>& tick) {
  const std::int64_t now = now_();
  const std::optional<Firing> outer = firing_;  // a handler may let events run
  // Each timer fires at most once per call; handlers may start, stop or
  // retime any timer, so the list is searched afresh after every tick.
  std::vector<const Timer*> fired;
  for (;;) {
    Entry* next = nullptr;
    for (Entry& e : entries_) {
      if (e.ticking || (e.asleep && !broken_) || e.due > now) continue;
      if (std::find(fired.begin(), fired.end(), e.timer) != fired.end()) continue;
      if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) next = &e;
    }
    if (!next) break;
    Timer* timer = next->timer;
    fired.push_back(timer);
    firing_ = Firing{next->due, next->order};
    const bool check = next->asleep;
    if (check) {
      // A tick slept through: the grid of the sleep goes on from the last
      // real tick, which wake() counts from.
      next->due += next->period;
    } else {
      // Late ticks are not caught up: the next one comes a whole period later.
      next->anchor = now;
      next->period = period(*timer);
      next->due = now + next->period;
    }
    next->ticking = true;
    const std::uint64_t before = revision_;
    tick(*timer);
    firing_ = outer;
    Entry* after = find(*timer);
    if (after) after->ticking = false;
    if (check && revision_ != before) {
      broken_(*timer);
    } else if (after && !check) {
      // Nothing changed, so nothing will until what the timer reads does.
      if (sleeping_ && revision_ == before && timer->declaresReads()) after->asleep = true;
    }
  }
  settled_ = std::max(settled_, now);
  changed_();
}

void TimerScheduler::caughtUp() { settled_ = std::max(settled_, now_()); }

}  // namespace naipera::platform
