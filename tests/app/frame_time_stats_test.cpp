// The --bench-frames summary: nearest-rank percentiles over the frames noted, and times
// that are not times left out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/frame_time_stats.h"

namespace aq::test {
namespace {

TEST(FrameTimeStats, PercentilesByNearestRank) {
  FrameTimeStats stats;
  EXPECT_EQ(stats.Median(), 0) << "no frames";
  // 1..100 ms in a shuffled order, plus times that must be dropped.
  for (int i = 0; i < 100; ++i) stats.Add(static_cast<double>((i * 37) % 100 + 1));
  stats.Add(std::numeric_limits<double>::quiet_NaN());
  stats.Add(std::numeric_limits<double>::infinity());
  stats.Add(-5);
  EXPECT_EQ(stats.Count(), 100);
  struct Case {
    double q, expected;
  };
  for (const Case c : {Case{0.5, 50}, {0.99, 99}, {1.0, 100}, {0.0, 1}, {2.0, 100}, {-1.0, 1}})
    EXPECT_EQ(stats.Percentile(c.q), c.expected) << "q " << c.q;
  EXPECT_EQ(stats.Percentile(std::nan("")), 0);

  FrameTimeStats one;
  one.Add(16.5);
  EXPECT_EQ(one.Percentile(0.99), 16.5);
  EXPECT_EQ(one.Summary("Level3", 1280, 720),
            "bench Level3: 1 frames at 1280x720, median 16.50 ms, p99 16.50 ms (60.6 fps at the median)");
}

}  // namespace
}  // namespace aq::test
