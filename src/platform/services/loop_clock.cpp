#include "platform/services/loop_clock.h"

#include <cmath>

namespace aq {

LoopClock::LoopClock(TimePoint start, std::function<double()> elapsedSeconds)
    : start_(start), elapsed_(std::move(elapsedSeconds)) {}

Clock::TimePoint LoopClock::Now() const {
  double s = elapsed_ ? elapsed_() : 0.0;
  if (!std::isfinite(s) || s < 0) s = 0;
  // Loop time is a sum of float steps; to the millisecond it is exact, so a whole number
  // of seconds never reads as the second before.
  s = std::round(std::min(s, static_cast<double>(kMaxOffset.count())) * 1000.0) / 1000.0;
  // Whole seconds through the saturating add; the rest (under a second) cannot overflow.
  const double whole = std::floor(s);
  const TimePoint at = AddSaturated(start_, std::chrono::seconds(static_cast<long long>(whole)));
  const auto rest = std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(s - whole));
  return at.time_since_epoch() <= TimePoint::max().time_since_epoch() - rest ? at + rest : at;
}

}  // namespace aq
