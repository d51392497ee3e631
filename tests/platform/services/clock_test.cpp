#include "platform/services/clock.h"

#include <gtest/gtest.h>

#include <chrono>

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
  const auto before = std::chrono::system_clock::now();
  const auto now = clock.LocalNow();
  const auto after = std::chrono::system_clock::now();
  EXPECT_GE(now, before - 25h);
  EXPECT_LE(now, after - 25h);
}

TEST(ServiceClock, ManualClockMovesOnlyWhenTold) {
  ManualClock clock(TimePoint{1'700'000'000s});
  EXPECT_EQ(clock.LocalNow(), TimePoint{1'700'000'000s});
  EXPECT_EQ(clock.LocalNow(), TimePoint{1'700'000'000s});
  clock.Advance(90s);
  clock.SetOffset(std::chrono::hours(24));
  EXPECT_EQ(clock.LocalNow(), TimePoint{1'700'000'090s + 24h});
  clock.SetNow(TimePoint{});
  EXPECT_EQ(clock.LocalNow(), TimePoint{24h});
}

TEST(ServiceClock, OffsetIsClampedAndTimeSaturatesInsteadOfWrapping) {
  ManualClock clock(TimePoint::max() - 1h);
  clock.SetOffset(std::chrono::seconds::max());
  EXPECT_EQ(clock.Offset(), Clock::kMaxOffset);
  EXPECT_EQ(clock.LocalNow(), TimePoint::max());
  clock.SetNow(TimePoint::min() + 1h);
  clock.SetOffset(std::chrono::seconds::min());
  EXPECT_EQ(clock.Offset(), -Clock::kMaxOffset);
  EXPECT_EQ(clock.LocalNow(), TimePoint::min());
  clock.Advance(std::chrono::seconds::min());
  EXPECT_EQ(clock.LocalNow(), TimePoint::min());
}

}  // namespace
}  // namespace aq
