// Global one-shot and repeating timers, advanced once a frame by the director. A timer may be
// cancelled at any time, also from inside its own callback or another timer's.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using TimerId = std::uint64_t;

class TimerQueue {
 public:
  // The callback gets the seconds since it last ran (or since it was scheduled).
  using Callback = std::function<void(double)>;

  // Runs `fn` after `interval` seconds, then every `interval` seconds when `repeat`.
  // Returns a handle that is never 0.
  TimerId schedule(double interval, bool repeat, Callback fn);
  TimerId once(double delay, std::function<void()> fn) {
    return schedule(delay, false, [f = std::move(fn)](double) { f(); });
  }
  // Cancelling an unknown or finished handle does nothing.
  void cancel(TimerId id);
  bool isScheduled(TimerId id) const;
  // Advances every timer by dt seconds; due timers run in the order they were scheduled.
  void update(double dt);
  // Drops every timer (a fresh process state for tests).
  void clear();
  std::size_t size() const;

 private:
  struct Timer {
    TimerId id;
    double interval;
    double elapsed;
    bool repeat;
    bool cancelled;
    Callback fn;
  };
  std::vector<Timer> timers_;
  std::vector<TimerId> due_;  // kept between frames so an update allocates nothing
  TimerId next_ = 1;
};

// The process-wide timers.
TimerQueue& timers();

}  // namespace engine
