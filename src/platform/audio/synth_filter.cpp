/*
 * Filters a signal one sample at a time with two integrator states carried from each sample to the
 * next. The cutoff and q become three coefficients, which Tick combines with those states.
 * LowPass, BandPass and HighPass each advance the states, so to get two outputs of one sample,
 * call Tick once and read both.
 */
#include "platform/audio/synth_filter.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth_math.h"

namespace aq {

// The cutoff starts at -1 so that SetCutoff cannot return early here and the coefficients are
// computed.
SynthFilter::SynthFilter(double cutoffHz, double q) : cutoff_(-1.0), k_(1.0 / std::max(q, 0.05)) {
  SetCutoff(cutoffHz);
}

void SynthFilter::SetCutoff(double cutoffHz) {
  const double c = std::clamp(std::isfinite(cutoffHz) ? cutoffHz : 1000.0, 10.0, Synth::kRate * 0.45);
  // Sweeps call this every sample; steps under 0.2 % are inaudible, so they skip the tan.
  if (cutoff_ > 0.0 && std::fabs(c - cutoff_) < cutoff_ * 0.002) return;
  cutoff_ = c;
  Recompute();
}

void SynthFilter::SetQ(double q) {
  k_ = 1.0 / std::max(std::isfinite(q) ? q : 0.707, 0.05);
  Recompute();
}

void SynthFilter::Recompute() {
  const double g = std::tan(Synth::kTwoPi * 0.5 * cutoff_ / Synth::kRate);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

void SynthFilter::Tick(float input) {
  const double v3 = input - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  low_ = static_cast<float>(v2);
  band_ = static_cast<float>(v1);
  high_ = static_cast<float>(input - k_ * v1 - v2);
}

float SynthFilter::LowPass(float input) {
  Tick(input);
  return low_;
}

float SynthFilter::BandPass(float input) {
  Tick(input);
  return band_;
}

float SynthFilter::HighPass(float input) {
  Tick(input);
  return high_;
}

}  // namespace aq
