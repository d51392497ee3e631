// The frame limiter keeps a loop that does nothing (a static menu) near its rate: frames
// are counted over a span of game time that follows the real clock, as the window's does.
#include <gtest/gtest.h>

#include <chrono>

#include "app/frame_limiter.h"

namespace aq::test {
namespace {

int FramesOverGameTime(int fps, double seconds) {
  FrameLimiter limiter(fps);
  auto last = FrameLimiter::Clock::now();
  double gameTime = 0;
  int frames = 0;
  while (gameTime < seconds) {
    limiter.Wait();
    const auto now = FrameLimiter::Clock::now();
    gameTime += std::chrono::duration<double>(now - last).count();
    last = now;
    ++frames;
  }
  return frames;
}

TEST(FrameLimiterTest, StaticLoopStaysNearTheLimit) {
  // 0.5 s at 40 frames per second: 20 frames; a slow, shared machine may drop a few.
  const int frames = FramesOverGameTime(40, 0.5);
  EXPECT_LE(frames, 22);
  EXPECT_GE(frames, 12);
}

TEST(FrameLimiterTest, ZeroMeansNoLimit) {
  FrameLimiter none(0);
  EXPECT_FALSE(none.Limits());
  // Without a limit a do-nothing loop runs far past any display rate.
  EXPECT_GT(FramesOverGameTime(0, 0.05), 1000);
}

}  // namespace
}  // namespace aq::test
