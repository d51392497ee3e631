#pragma once
// AudioSystem: the engine's owner of the audio mixer. It picks the backend once (silent
// and recording, or SDL_mixer) and advances the mixer after every frame.
#include "platform/audio/audio_mixer.h"
#include "platform/core/world.h"

namespace aq {

class NullAudioBackend;

/// Which device the audio system plays on.
enum class AudioBackendKind {
  /// No sound; every play is recorded (headless runs, --mute).
  Null,
  /// SDL_mixer on the sound device; without a device it falls back to recording.
  SdlMixer,
};

class AudioSystem final : public System {
 public:
  explicit AudioSystem(AudioBackendKind kind);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The audio system of the current world, or nullptr (no world, or a world without one).
  [[nodiscard]] static AudioSystem* Current();

  [[nodiscard]] AudioMixer& Mixer() { return mixer_; }
  [[nodiscard]] const AudioMixer& Mixer() const { return mixer_; }
  /// The play record, when the backend keeps one (null backend, SDL without a device).
  [[nodiscard]] const NullAudioBackend* Recorder() const { return mixer_.Recorder(); }
  [[nodiscard]] AudioBackendKind Kind() const { return kind_; }

  /// Advances the mixer by the frame's real time (sounds do not slow with the time scale).
  void AfterLateUpdate() override;

 private:
  AudioBackendKind kind_;
  AudioMixer mixer_;
};

}  // namespace aq
