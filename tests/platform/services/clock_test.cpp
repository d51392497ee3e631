/*
 * Checks how the clocks combine a base time with an offset, and what they do at the ends of the
 * representable range. RealClock is compared with the system clock, LoopClock is driven through a
 * captured variable, and ManualClock moves only by explicit calls. Base time and offset are
 * separate state, so changing one leaves the other in force.
 */
#include "platform/services/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "platform/services/loop_clock.h"
#include "platform/services/manual_clock.h"
#include "platform/services/real_clock.h"

namespace aq {
namespace {
using namespace std::chrono_literals;
using TimePoint = Clock::TimePoint;

TEST(ServiceClock, RealClockAddsTheOffsetToTheMachineTime) {
  RealClock clock;
  EXPECT_EQ(clock.Offset(), 0s);
  clock.SetOffset(-std::chrono::hours(25));
  // LocalNow is taken between two system readings, so the bounds hold however slowly the test
  // runs.
  const auto before = std::chrono::system_clock::now();
  const auto now = clock.LocalNow();
  const auto after = std::chrono::system_clock::now();
  EXPECT_GE(now, before - 25h);
  EXPECT_LE(now, after - 25h);
}

TEST(ServiceClock, LoopClockMovesWithItsSourceToTheSecondAndWithTheOffset) {
  double elapsed = 0;
  LoopClock clock(TimePoint{1'700'000'000s}, [&] { return elapsed; });
  struct Case {
    double elapsed;
    TimePoint expected;
  };
  // 600 float steps of 1/60 add up to slightly more than 10, while 9.9999999 is slightly less;
  // both must floor to second 10.
  const Case cases[] = {
      {0, TimePoint{1'700'000'000s}},
      {600 * static_cast<double>(1.0f / 60.0f), TimePoint{1'700'000'010s}},  // ten seconds of float steps
      {9.9999999, TimePoint{1'700'000'010s}},                                // a hair short still reads 10 s
      {-5, TimePoint{1'700'000'000s}},                                       // a bad report counts as 0
      {std::numeric_limits<double>::quiet_NaN(), TimePoint{1'700'000'000s}},
  };
  for (const Case& c : cases) {
    elapsed = c.elapsed;
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(clock.LocalNow()), c.expected) << c.elapsed;
  }
  elapsed = 1;
  clock.SetOffset(25h);
  EXPECT_EQ(clock.LocalNow(), TimePoint{1'700'000'001s} + 25h);
  elapsed = 1e300;
  EXPECT_LE(clock.LocalNow(), TimePoint::max()) << "saturates instead of overflowing";
}

TEST(ServiceClock, ManualClockMovesOnlyWhenTold) {
  ManualClock clock(TimePoint{1'700'000'000s});
  EXPECT_EQ(clock.LocalNow(), TimePoint{1'700'000'000s});
  EXPECT_EQ(clock.LocalNow(), TimePoint{1'700'000'000s});
  clock.Advance(90s);
  clock.SetOffset(std::chrono::hours(24));
  EXPECT_EQ(clock.LocalNow(), TimePoint{1'700'000'090s + 24h});
  // The 24-hour offset set above outlives SetNow, so the epoch reads as 24h.
  clock.SetNow(TimePoint{});
  EXPECT_EQ(clock.LocalNow(), TimePoint{24h});
}

TEST(ServiceClock, OffsetIsClampedAndTimeSaturatesInsteadOfWrapping) {
  // Starting one hour from the limit, any offset above an hour would overflow without saturation.
  ManualClock clock(TimePoint::max() - 1h);
  clock.SetOffset(std::chrono::seconds::max());
  EXPECT_EQ(clock.Offset(), Clock::kMaxOffset);
  EXPECT_EQ(clock.LocalNow(), TimePoint::max());
  clock.SetNow(TimePoint::min() + 1h);
  clock.SetOffset(std::chrono::seconds::min());
  EXPECT_EQ(clock.Offset(), -Clock::kMaxOffset);
  EXPECT_EQ(clock.LocalNow(), TimePoint::min());
  // The time already sits at the minimum, so moving further back must leave it there.
  clock.Advance(std::chrono::seconds::min());
  EXPECT_EQ(clock.LocalNow(), TimePoint::min());
}

}  // namespace
}  // namespace aq
