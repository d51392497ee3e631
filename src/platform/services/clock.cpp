/*
 * Shifts the clock's time by the clamped offset, using an add that stops at the limits of
 * TimePoint.
 */
#include "platform/services/clock.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace aq {

Clock::TimePoint Clock::LocalNow() const { return AddSaturated(Now(), offset_); }

void Clock::SetOffset(std::chrono::seconds offset) { offset_ = std::clamp(offset, -kMaxOffset, kMaxOffset); }

Clock::TimePoint Clock::AddSaturated(TimePoint t, std::chrono::seconds by) {
  using Rep = TimePoint::rep;
  constexpr Rep kPerSecond = std::chrono::duration_cast<TimePoint::duration>(std::chrono::seconds{1}).count();
  const Rep base = t.time_since_epoch().count();
  Rep step = 0;
  Rep sum = 0;
  const bool overflow = __builtin_mul_overflow(static_cast<Rep>(by.count()), kPerSecond, &step) ||
                        __builtin_add_overflow(base, step, &sum);
  // The sign of by alone picks the limit: the multiplication overflows in its direction, and the
  // sum can overflow only when base and step share a sign.
  if (overflow) sum = by.count() < 0 ? std::numeric_limits<Rep>::min() : std::numeric_limits<Rep>::max();
  return TimePoint{TimePoint::duration{sum}};
}

}  // namespace aq
