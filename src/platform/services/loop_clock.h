#pragma once
// A clock that starts at a fixed local time and then moves only with the time a source
// reports (the game loop's unscaled time) and with the offset, so that countdowns
// computed from stored times are exact to the second in headless runs.
#include <functional>

#include "platform/services/clock.h"

namespace aq {

class LoopClock final : public Clock {
 public:
  /// elapsedSeconds: seconds since start; a negative or non-finite report counts as 0.
  LoopClock(TimePoint start, std::function<double()> elapsedSeconds);

 protected:
  [[nodiscard]] TimePoint Now() const override;

 private:
  TimePoint start_;
  std::function<double()> elapsed_;
};

}  // namespace aq
