#pragma once
// Frame times of a --bench-frames run, summed up as the median and the 99th percentile.
#include <string>
#include <vector>

namespace aq {

class FrameTimeStats {
 public:
  /// Notes one frame's wall time in milliseconds; NaN, infinite or negative times are dropped.
  void Add(double milliseconds);
  [[nodiscard]] int Count() const { return static_cast<int>(times_.size()); }
  /// The time at fraction q (0..1) of the sorted frames, nearest rank; 0 with no frames.
  [[nodiscard]] double Percentile(double q) const;
  [[nodiscard]] double Median() const { return Percentile(0.5); }
  /// "bench SCENE: N frames at WxH, median X ms, p99 Y ms (Z fps at the median)".
  [[nodiscard]] std::string Summary(const std::string& scene, int width, int height) const;

 private:
  std::vector<double> times_;
};

}  // namespace aq
