#pragma once
// AudioSource: a component that plays clips of the clip library on its own, at its own
// volume. It talks to the device directly rather than through the mixer's sound and
// music groups, so the global volumes of the named sound player never touch it.
#include <string>
#include <vector>

#include "platform/audio/audio_types.h"
#include "platform/core/behaviour.h"

namespace aq {

class AudioSource : public Behaviour {
  AQ_COMPONENT(AudioSource)

  /// Name of the clip in the clip library that Play starts; empty plays nothing.
  std::string clip;
  /// Loudness 0..1 of everything this source plays.
  float volume = 1.0f;
  /// Play repeats the clip until Stop.
  bool loop = false;
  /// A muted source keeps its clip running silently; one-shots on it play nothing.
  bool mute = false;
  /// Play when the component is enabled (scene load, activation).
  bool playOnAwake = false;

  /// Starts clip from the beginning (restarting it if it plays). A muted source starts it silent.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// Plays a clip once on top of whatever plays, at volume × volumeScale; nothing when muted.
  void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
  /// True while the clip started by Play sounds (one-shots do not count).
  [[nodiscard]] bool isPlaying() const;
  /// Mutes or unmutes at once (setting the field takes effect after the frame's updates).
  void SetMute(bool muted);
  /// Changes the volume at once, clamped to 0..1.
  void SetVolume(float v);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void PlayOneShotByName(std::string clipName) { PlayOneShot(clipName); }
  void ApplyVolume();
  [[nodiscard]] float EffectiveVolume(float scale) const;

  VoiceId voice_;
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
  float appliedVolume_ = 1.0f;
  bool appliedMute_ = false;
  bool appliedLoop_ = false;
  std::string missingLogged_;
};

}  // namespace aq
