// When frames are swapped: at once, or (deferred) when the next frame starts to draw.
#include "app/render/swap_schedule.h"

#include <gtest/gtest.h>

#include <string>

namespace aq {
namespace {

// Runs a sequence of 'e' (a frame ends) and 'd' (a frame starts to draw) and writes what
// each step swapped: 'S' swapped, '.' nothing swapped (at a frame's end: handed over).
std::string Swapped(SwapSchedule schedule, const std::string& steps) {
  std::string swapped;
  for (char step : steps) {
    const bool swap = step == 'e' ? schedule.SwapAtFrameEnd() : schedule.SwapBeforeDrawing();
    swapped += swap ? 'S' : '.';
  }
  return swapped;
}

TEST(SwapSchedule, DeferredSwapsWaitForTheNextFramesDrawingAndNoFrameIsLost) {
  const struct {
    bool deferred;
    const char* steps;
    const char* swapped;
  } cases[] = {
      {false, "dededede", ".S.S.S.S"},  // every frame swapped as it ends
      {true, "de", ".S"},               // the first frame is shown at once
      {true, "dededede", ".S..S.S."},   // later ones at the next frame's drawing
      {true, "dedeede", ".S..S.."},     // nothing drawn in between: the waiting frame is swapped at the end
      {true, "ddde", "...S"},           // drawing before any frame ended swaps nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Swapped(SwapSchedule(c.deferred), c.steps), c.swapped) << (c.deferred ? "deferred " : "") << c.steps;
  }
  EXPECT_TRUE(SwapSchedule(true).Deferred());
  EXPECT_FALSE(SwapSchedule().Deferred());
}

}  // namespace
}  // namespace aq
