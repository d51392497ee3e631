/*
 * Collects frame times and reports percentiles by sorting a copy on each request, so the stored
 * times keep their order.
 */
#include "app/frame_time_stats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace aq {

void FrameTimeStats::Add(double milliseconds) {
  if (std::isfinite(milliseconds) && milliseconds >= 0) times_.push_back(milliseconds);
}

double FrameTimeStats::Percentile(double q) const {
  if (times_.empty() || !std::isfinite(q)) return 0;
  std::vector<double> sorted = times_;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank: the smallest time that at least q of the frames do not exceed.
  const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
  // Ranks count from 1: with 10 frames, q 0.5 gives rank 5, index 4. For q 0 the rank is raised to
  // 1, or the unsigned subtraction would wrap around.
  const auto index = static_cast<size_t>(std::max(rank, 1.0)) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

std::string FrameTimeStats::Summary(const std::string& scene, int width, int height) const {
  const double median = Median();
  return fmt::format("bench {}: {} frames at {}x{}, median {:.2f} ms, p99 {:.2f} ms ({:.1f} fps at the median)",
                     scene, Count(), width, height, median, Percentile(0.99), median > 0 ? 1000.0 / median : 0.0);
}

}  // namespace aq
