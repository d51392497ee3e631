#pragma once
// Test clock: its time changes only when a test sets or advances it.
#include "platform/services/clock.h"

namespace aq {

class ManualClock final : public Clock {
 public:
  /// Starts at the given time (the epoch by default).
  explicit ManualClock(TimePoint start = TimePoint{}) : now_(start) {}

  void SetNow(TimePoint t) { now_ = t; }
  /// Moves the time forward (or back, when negative), saturating at the limits.
  void Advance(std::chrono::seconds by);

 protected:
  [[nodiscard]] TimePoint Now() const override { return now_; }

 private:
  TimePoint now_;
};

}  // namespace aq
