// The main window's one timer (`Timer1`).  The core sets interval, tag and
// enabled state; the program runs a real timer that calls Tick, tests call
// Tick by hand.
#pragma once

#include <functional>

namespace kolvi {

class Timer {
 public:
  explicit Timer(int intervalMs = 60) : interval_(intervalMs) {}

  int Interval() const { return interval_; }
  bool Enabled() const { return enabled_; }
  void SetInterval(int ms) { interval_ = ms; Changed(); }
  void Start() { enabled_ = true; Changed(); }
  void Stop() { enabled_ = false; Changed(); }
  // One tick: runs onTimer while the timer is enabled.
  void Tick() { if (enabled_ && onTimer) onTimer(); }

  int tag = 0;
  std::function<void()> onTimer;
  // Told about every change of interval or enabled state.
  std::function<void(const Timer&)> onChange;

 private:
  void Changed() { if (onChange) onChange(*this); }
  int interval_;
  bool enabled_ = false;
};

}  // namespace kolvi
