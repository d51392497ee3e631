#pragma once
// A mono sound clip: float PCM at a fixed 44100 Hz, known by name.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace aq {

class AudioClip {
 public:
  /// Sample rate of every clip, in samples per second.
  static constexpr int kSampleRate = 44100;

  AudioClip() = default;
  /// Takes the samples (each in [-1, 1]) as they are.
  AudioClip(std::string name, std::vector<float> samples);

  [[nodiscard]] const std::string& Name() const { return name_; }
  [[nodiscard]] std::span<const float> Samples() const { return samples_; }
  [[nodiscard]] std::size_t SampleCount() const { return samples_.size(); }
  /// Length in seconds.
  [[nodiscard]] float LengthSeconds() const;
  [[nodiscard]] bool IsEmpty() const { return samples_.empty(); }
  /// Largest absolute sample value (0 for an empty clip).
  [[nodiscard]] float Peak() const;
  /// Root-mean-square level over the whole clip (0 for an empty clip).
  [[nodiscard]] float Rms() const;

 private:
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace aq
