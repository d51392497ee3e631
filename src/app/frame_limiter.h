#pragma once
// Keeps a loop to a number of frames per second by sleeping out the rest of each frame,
// for windows without vsync and for offscreen play at a player's pace.
#include <chrono>

namespace aq {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  /// fps 0 (or below) never waits.
  explicit FrameLimiter(int fps);
  /// Sleeps until the next frame is due. A loop that fell behind by more than a frame
  /// starts afresh from now instead of rushing frames to catch up.
  void Wait();
  [[nodiscard]] bool Limits() const { return period_.count() > 0; }
  [[nodiscard]] int Fps() const { return fps_; }

 private:
  int fps_;
  Clock::duration period_{0};
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace aq
