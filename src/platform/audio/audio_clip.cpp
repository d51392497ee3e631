/*
 * Keeps a clip's samples as given and works out its length and levels afresh on each call.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace aq {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

float AudioClip::LengthSeconds() const {
  // Divides in double, so a large count is not rounded first: 66150 samples give 1.5 s.
  return static_cast<float>(static_cast<double>(samples_.size()) / kSampleRate);
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

float AudioClip::Rms() const {
  // An empty clip would divide zero by zero.
  if (samples_.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

}  // namespace aq
