#pragma once
// Building blocks for synthesising clips in code: oscillators that take a phase in
// cycles, pitch helpers and whole-buffer shaping. All of it is deterministic. The
// per-sample helpers are inline because they run millions of times per song.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

namespace aq::Synth {

inline constexpr double kRate = 44100.0;
inline constexpr double kTwoPi = 6.283185307179586;

/// Number of samples in the given seconds (never negative).
[[nodiscard]] std::size_t Samples(double seconds);
/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractions bend the pitch.
[[nodiscard]] double NoteHz(double midiNote);

namespace detail {
inline constexpr std::size_t kSineTableSize = 4096;
/// One sine cycle sampled kSineTableSize times, plus the first sample again at the end.
const std::array<float, kSineTableSize + 1>& SineTable();

// Polynomial correction around a waveform step; removes most of its aliasing.
inline double PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

inline double Wrap01(double phase) { return phase - std::floor(phase); }
}  // namespace detail

/// Sine of a phase given in cycles, from a table (about 1e-6 off the true value).
[[nodiscard]] inline float FastSin(double phaseCycles) {
  const double x = detail::Wrap01(phaseCycles) * detail::kSineTableSize;
  const auto i = std::min(static_cast<std::size_t>(x), detail::kSineTableSize - 1);
  const auto frac = static_cast<float>(x - static_cast<double>(i));
  const auto& t = detail::SineTable();
  return t[i] + (t[i + 1] - t[i]) * frac;
}

/// Band-limited sawtooth in [-1, 1]; phase in cycles, increment in cycles per sample.
[[nodiscard]] inline float Saw(double phase, double increment) {
  const double t = detail::Wrap01(phase);
  return static_cast<float>(2.0 * t - 1.0 - detail::PolyBlep(t, increment));
}

/// Band-limited square in [-1, 1] with the given duty (0..1).
[[nodiscard]] inline float Pulse(double phase, double increment, double duty = 0.5) {
  duty = std::clamp(duty, 0.05, 0.95);
  const double t = detail::Wrap01(phase);
  double v = t < duty ? 1.0 : -1.0;
  v += detail::PolyBlep(t, increment);
  v -= detail::PolyBlep(detail::Wrap01(t + 1.0 - duty), increment);
  return static_cast<float>(v);
}

/// e^x, accurate to about 1e-7 relative and much cheaper than std::exp; 0 below -87.
[[nodiscard]] inline float FastExp(double x) {
  // e^x = 2^n * 2^f with n whole and f in [-0.5, 0.5]; 2^f from its Taylor series, 2^n
  // written straight into the exponent bits.
  const double y = x * 1.4426950408889634;
  if (!(y > -126.0)) return 0.0f;
  if (y > 127.0) return std::numeric_limits<float>::max();
  const double n = std::floor(y + 0.5);
  const double f = (y - n) * 0.6931471805599453;
  const double p =
      1.0 + f * (1.0 + f * (0.5 + f * (1.0 / 6 + f * (1.0 / 24 + f * (1.0 / 120 + f * (1.0 / 720))))));
  const auto exponent = static_cast<std::uint64_t>(static_cast<std::int64_t>(n) + 1023) << 52;
  return static_cast<float>(p * std::bit_cast<double>(exponent));
}

/// Exponential fall with time constant tau seconds: 1 at t = 0, 0 before it.
[[nodiscard]] inline float Decay(double t, double tau) {
  if (t < 0.0 || !(tau > 0.0)) return 0.0f;
  return FastExp(-t / tau);
}

/// Linear rise from 0 to 1 over the attack, then 1.
[[nodiscard]] inline float Attack(double t, double attack) {
  if (t <= 0.0) return 0.0f;
  if (!(attack > 0.0) || t >= attack) return 1.0f;
  return static_cast<float>(t / attack);
}

/// Gentle saturation shaped like tanh, inside [-1, 1] for any input (NaN stays NaN).
[[nodiscard]] inline float SoftClip(float x) {
  // Rational fit of tanh; it meets +-1 with zero slope at +-3, so the clamp adds no corner.
  if (x >= 3.0f) return 1.0f;
  if (x <= -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

/// Scales the buffer so its largest absolute sample is peak (a silent buffer stays silent).
void NormalizePeak(std::span<float> samples, float peak);
/// Linear fades at both ends so a clip starts and stops without a click.
void FadeEdges(std::span<float> samples, double fadeInSeconds, double fadeOutSeconds);

}  // namespace aq::Synth
