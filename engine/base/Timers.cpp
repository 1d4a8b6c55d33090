#include "engine/base/Timers.h"

#include <algorithm>

#include "engine/base/ErrorHook.h"

namespace engine {

TimerId TimerQueue::schedule(double interval, bool repeat, Callback fn) {
  TimerId id = next_++;
  timers_.push_back(Timer{id, std::max(0.0, interval), 0.0, repeat, false, std::move(fn)});
  return id;
}

void TimerQueue::cancel(TimerId id) {
  for (auto& t : timers_)
    if (t.id == id) t.cancelled = true;
}

bool TimerQueue::isScheduled(TimerId id) const {
  return std::any_of(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id && !t.cancelled; });
}

void TimerQueue::update(double dt) {
  // Only timers that existed when the update began take part; each is looked up by id again after
  // every callback, because a callback may schedule (and so reallocate) or cancel.
  // The id list is kept between frames so an update allocates nothing; a callback that runs update
  // itself gets a list of its own.
  std::vector<TimerId> due;
  due.swap(due_);
  due.clear();
  for (auto& t : timers_) due.push_back(t.id);
  for (TimerId id : due) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
    if (it == timers_.end() || it->cancelled) continue;
    it->elapsed += dt;
    if (it->elapsed + 1e-9 < it->interval) continue;
    double ran = it->elapsed;
    it->elapsed = 0.0;
    if (!it->repeat) it->cancelled = true;
    Callback fn = it->fn;  // the timer may be cancelled, and its callback destroyed, while it runs
    guarded("timer", [&] { fn(ran); });
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
                timers_.end());
  if (due.capacity() > due_.capacity()) due_.swap(due);
}

void TimerQueue::clear() { timers_.clear(); }

std::size_t TimerQueue::size() const {
  return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.cancelled; }));
}

TimerQueue& timers() {
  static TimerQueue q;
  return q;
}

}  // namespace engine
