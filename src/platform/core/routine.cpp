/*
 * Each await_suspend stores its resume condition in the coroutine's promise, where the code
 * driving the routine can read it through the handle. Deadlines are absolute, measured from the
 * current world's clock.
 */
#include "platform/core/routine.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace aq {

// Runs while the exception is being handled, so the bare throw raises it again for sorting by
// type. Returning normally ends the routine.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("A routine stopped on an exception: ") + e.what());
  } catch (...) {
    LogError("A routine stopped on an unknown exception");
  }
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Seconds;
  // At time 10, 2.5 seconds gives 12.5; negative waits count as zero.
  w.until = World::Current().time.time + (seconds > 0 ? seconds : 0);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::RealSeconds;
  w.until = World::Current().time.unscaledTime + (seconds > 0 ? seconds : 0);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::NextFrame;
  w.frame = World::Current().time.frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& w = h.promise().wait;
  w.kind = RoutineWait::Kind::Until;
  w.condition = std::move(condition);
}

}  // namespace aq
