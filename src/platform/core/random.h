#pragma once
// Seeded random numbers shared by the whole game (--seed sets the state).
#include <cstdint>
#include <random>

#include "platform/core/math.h"

namespace aq {

/// A seeded stream of random numbers; the current engine context names the one that
/// Random:: draws from (the process-wide stream when no context is installed).
class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 12345u) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  /// The next raw 32-bit number.
  [[nodiscard]] std::uint32_t Next() { return static_cast<std::uint32_t>(engine_()); }
  [[nodiscard]] static RandomSource& Process();

 private:
  std::mt19937 engine_;
};

}  // namespace aq

namespace aq::Random {

/// Seeds the current source.
void InitState(std::uint32_t seed);
/// Integer in [min, max): the upper bound is excluded; max <= min gives min.
[[nodiscard]] int Range(int min, int max);
/// Float in [min, max]: both ends included.
[[nodiscard]] float Range(float min, float max);
/// Float in [0, 1].
[[nodiscard]] float value();
[[nodiscard]] Vector3 insideUnitSphere();
[[nodiscard]] Vector2 insideUnitCircle();
[[nodiscard]] Vector3 onUnitSphere();

}  // namespace aq::Random
