#pragma once
// Small value types shared by the audio backends, the mixer and the sound player.
#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace aq {

/// The volume group a voice belongs to; each group has its own global volume.
enum class AudioGroup { Sound, Music };

/// Name of a group ("Sound" or "Music").
[[nodiscard]] std::string_view AudioGroupName(AudioGroup group);

/// Handle of a playing voice; zero is "no voice". Ids are never reused in a run.
struct VoiceId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  auto operator<=>(const VoiceId&) const = default;
};

/// What to play. The backend keeps the clip alive for as long as the voice plays.
struct VoiceRequest {
  std::shared_ptr<const AudioClip> clip;
  /// Loudness of this voice, 0..1 (values outside are clamped, NaN is 0).
  float volume = 1.0f;
  bool loop = false;
  AudioGroup group = AudioGroup::Sound;
  /// Name the caller knows the sound by (a sound player source); empty means the clip's name.
  std::string label;
};

/// Clamps a volume to 0..1; NaN becomes 0.
[[nodiscard]] float ClampVolume(float volume);

}  // namespace aq
