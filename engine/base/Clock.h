// The program's two clocks: a monotonic process clock in milliseconds (with a fraction, so two reads
// in one frame differ) and a wall clock in seconds. Both are read through one replaceable object so
// that tests can drive time by hand.
#pragma once

#include <memory>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start, monotonic, sub-millisecond resolution.
  virtual double processMs() = 0;
  // Seconds since the Unix epoch.
  virtual double wallSeconds() = 0;
};

// The real clocks (steady and system clock).
class SystemClock : public Clock {
 public:
  double processMs() override;
  double wallSeconds() override;
};

// A clock that moves only when told to.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double ms = 0.0, double wall = 1'700'000'000.0) : ms_(ms), wall_(wall) {}
  double processMs() override { return ms_; }
  double wallSeconds() override { return wall_; }
  // Moves both clocks forward.
  void advanceMs(double ms) {
    ms_ += ms;
    wall_ += ms / 1000.0;
  }
  void setProcessMs(double ms) { ms_ = ms; }
  void setWallSeconds(double s) { wall_ = s; }

 private:
  double ms_;
  double wall_;
};

// The clock in use (a SystemClock unless replaced).
Clock& clock();
// Replaces the clock; nullptr restores the system clock.
void setClock(std::shared_ptr<Clock> c);

}  // namespace engine
