#pragma once
// A backend that makes no sound. It records every play so tests and scenario scripts
// can ask what was heard, and ends one-shot voices after their clip's length.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace aq {

/// One recorded play.
struct PlayRecord {
  VoiceId voice;
  std::string clipName;
  /// The caller's name for the sound (the clip's name when none was given).
  std::string label;
  float volume = 1.0f;
  bool loop = false;
  AudioGroup group = AudioGroup::Sound;
  /// Backend time of the play, seconds since construction (advanced by Update).
  double time = 0.0;
};

class NullAudioBackend final : public AudioBackend {
 public:
  /// The record keeps at most this many plays; the oldest go first.
  static constexpr std::size_t kMaxRecords = 100000;

  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  [[nodiscard]] float Volume(VoiceId voice) const override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
  void SetLooping(VoiceId voice, bool loop) override;
  void StopAll() override;
  void Update(float dt) override;
  [[nodiscard]] std::string_view Name() const override { return "null"; }

  /// Every play since construction or the last Clear, oldest first.
  [[nodiscard]] const std::vector<PlayRecord>& Played() const { return played_; }
  /// True when a recorded play has this clip name or label (exact, case included).
  [[nodiscard]] bool WasPlayed(std::string_view name) const;
  /// Number of recorded plays with this clip name or label.
  [[nodiscard]] std::size_t PlayCount(std::string_view name) const;
  /// Forgets the record; playing voices go on.
  void Clear();
  /// Voices that are still sounding.
  [[nodiscard]] std::size_t ActiveVoiceCount() const { return voices_.size(); }
  /// Seconds advanced by Update since construction.
  [[nodiscard]] double Time() const { return time_; }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    double remaining = 0.0;  // seconds left of a one-shot
    double elapsed = 0.0;    // seconds since the voice started
  };

  std::vector<PlayRecord> played_;
  std::map<VoiceId, Voice> voices_;
  std::uint32_t nextId_ = 1;
  double time_ = 0.0;
};

}  // namespace aq
