/*
 * Fills the sine table on its first use, converts times and notes, and shapes whole buffers in
 * place.
 */
#include "platform/audio/synth_math.h"

namespace aq::Synth {

namespace detail {
const std::array<float, kSineTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (std::size_t i = 0; i <= kSineTableSize; ++i)
      t[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSineTableSize));
    return t;
  }();
  return table;
}
}  // namespace detail

std::size_t Samples(double seconds) {
  // Written as a negated test so that NaN also gives 0 instead of reaching llround.
  if (!(seconds > 0.0)) return 0;
  return static_cast<std::size_t>(std::llround(seconds * kRate));
}

// Twelve notes double the frequency: note 81 gives 440 * 2^(12/12) = 880 Hz.
double NoteHz(double midiNote) { return 440.0 * std::exp2((midiNote - 69.0) / 12.0); }

void NormalizePeak(std::span<float> samples, float peak) {
  float largest = 0.0f;
  for (float s : samples) largest = std::max(largest, std::fabs(s));
  // An infinite sample would make the gain 0 and itself NaN, so such a buffer is left unscaled.
  if (largest <= 0.0f || !std::isfinite(largest)) return;
  const float gain = peak / largest;
  for (float& s : samples) s *= gain;
}

void FadeEdges(std::span<float> samples, double fadeInSeconds, double fadeOutSeconds) {
  const std::size_t n = samples.size();
  const std::size_t in = std::min(n, Samples(fadeInSeconds));
  const std::size_t out = std::min(n, Samples(fadeOutSeconds));
  for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  // Runs backwards from the last sample, which becomes 0. Where the clip is shorter than both
  // fades together, the ramps overlap and multiply.
  for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace aq::Synth
