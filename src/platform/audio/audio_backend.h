#pragma once
// The device side of audio: starts, stops and rescales voices. The mixer above it
// applies group volumes; a backend knows nothing of groups beyond recording them.
#include <string_view>

#include "platform/audio/audio_types.h"

namespace aq {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Starts a voice; returns an empty id when it cannot play (no clip, no free channel).
  virtual VoiceId Play(const VoiceRequest& request) = 0;
  /// Stops a voice; an unknown or finished voice is ignored.
  virtual void Stop(VoiceId voice) = 0;
  /// Sets a playing voice's loudness, 0..1 (clamped).
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  /// Loudness of a playing voice, 0 when it is not playing.
  [[nodiscard]] virtual float Volume(VoiceId voice) const = 0;
  /// True while the voice sounds (a one-shot ends after its clip's length).
  [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Turns a playing voice's looping off (it ends at the end of the pass it is in) or on
  /// again; an unknown or finished voice is ignored.
  virtual void SetLooping(VoiceId voice, bool loop) = 0;
  virtual void StopAll() = 0;
  /// Advances the backend by dt seconds of real time.
  virtual void Update(float dt) = 0;
  /// Short name for log lines ("null", "sdl_mixer").
  [[nodiscard]] virtual std::string_view Name() const = 0;
};

}  // namespace aq
