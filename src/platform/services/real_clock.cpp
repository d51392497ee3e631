/*
 * Reads the system clock; LocalNow adds the offset afterwards.
 */
#include "platform/services/real_clock.h"

namespace aq {

Clock::TimePoint RealClock::Now() const { return std::chrono::system_clock::now(); }

}  // namespace aq
