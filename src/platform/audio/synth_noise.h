#pragma once
// Deterministic white noise and random choices for synthesis: the same seed gives
// the same sequence on every run and every machine.
#include <cstdint>

namespace aq {

class SynthNoise {
 public:
  /// A zero seed is replaced by a fixed non-zero one (the generator needs a non-zero state).
  explicit SynthNoise(std::uint32_t seed);

  /// Next white-noise sample in [-1, 1].
  float Next();
  /// Uniform value in [0, 1).
  float Unit();
  /// Uniform value in [lo, hi).
  float Range(float lo, float hi);

 private:
  std::uint32_t NextBits();
  std::uint32_t state_;
};

}  // namespace aq
