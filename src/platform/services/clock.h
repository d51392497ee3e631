#pragma once
// Local wall-clock time with an offset that tests and scenario scripts set, so rules that
// depend on the date (cooldowns, daily rewards) can be moved through days at once.
#include <chrono>

namespace aq {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  /// The offset is held within this many seconds either way (about 100 years).
  static constexpr std::chrono::seconds kMaxOffset{3'155'760'000};

  virtual ~Clock() = default;

  /// The clock's time plus the offset (saturating at the limits of TimePoint).
  [[nodiscard]] TimePoint LocalNow() const;
  /// Shifts every later LocalNow by offset (negative goes back); clamped to ±kMaxOffset.
  void SetOffset(std::chrono::seconds offset);
  [[nodiscard]] std::chrono::seconds Offset() const { return offset_; }

  /// t + by, held at the limits of TimePoint instead of overflowing.
  [[nodiscard]] static TimePoint AddSaturated(TimePoint t, std::chrono::seconds by);

 protected:
  /// The time before the offset is added.
  [[nodiscard]] virtual TimePoint Now() const = 0;

 private:
  std::chrono::seconds offset_{0};
};

}  // namespace aq
