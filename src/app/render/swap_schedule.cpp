/*
 * Tells the caller when to swap; pending_ carries one handed-over frame from one call to the
 * other.
 */
#include "app/render/swap_schedule.h"

namespace aq {

bool SwapSchedule::SwapAtFrameEnd() {
  if (deferred_ && shownAny_ && !pending_) {
    pending_ = true;
    return false;
  }
  shownAny_ = true;
  pending_ = false;
  return true;
}

bool SwapSchedule::SwapBeforeDrawing() {
  const bool due = pending_;
  pending_ = false;
  return due;
}

}  // namespace aq
