#include "platform/audio/synth_noise.h"

namespace aq {

SynthNoise::SynthNoise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}

std::uint32_t SynthNoise::NextBits() {
  // xorshift32: tiny, fast and identical everywhere, which is all noise needs here.
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return x;
}

float SynthNoise::Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }

float SynthNoise::Next() { return Unit() * 2.0f - 1.0f; }

float SynthNoise::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

}  // namespace aq
