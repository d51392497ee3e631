/*
 * Moves the stored time by the shared saturating add.
 */
#include "platform/services/manual_clock.h"

namespace aq {

void ManualClock::Advance(std::chrono::seconds by) { now_ = AddSaturated(now_, by); }

}  // namespace aq
