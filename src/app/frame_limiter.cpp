/*
 * Paces a loop against a running deadline; the first Wait only sets it.
 */
#include "app/frame_limiter.h"

#include <thread>

namespace aq {

FrameLimiter::FrameLimiter(int fps) : fps_(fps > 0 ? fps : 0) {
  if (fps_ > 0) period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps_));
}

void FrameLimiter::Wait() {
  if (!Limits()) return;
  const Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    next_ = now + period_;
    return;
  }
  if (now < next_) {
    std::this_thread::sleep_until(next_);
    next_ += period_;
  } else {
    // At 50 fps (20 ms), being 5 ms late keeps the schedule, leaving 15 ms; being 30 ms late
    // restarts it.
    next_ = now - next_ > period_ ? now + period_ : next_ + period_;
  }
}

}  // namespace aq
