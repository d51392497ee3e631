#pragma once
// The engine's audio core: owns the backend and the clip library, plays clips by name
// and applies the global sound and music volumes and mutes to every voice, including
// voices that are already playing. It knows nothing of game objects.
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/audio_backend.h"
#include "platform/audio/clip_library.h"

namespace aq {

class NullAudioBackend;

class AudioMixer {
 public:
  /// Takes the backend; a null one is replaced by a NullAudioBackend.
  explicit AudioMixer(std::unique_ptr<AudioBackend> backend = nullptr);
  /// Stops every voice before the backend goes.
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  [[nodiscard]] AudioBackend& Backend() { return *backend_; }
  [[nodiscard]] ClipLibrary& Clips() { return clips_; }
  /// The play record when the backend keeps one (the null backend, or the SDL backend
  /// without a device); nullptr otherwise.
  [[nodiscard]] const NullAudioBackend* Recorder() const;

  /// Plays the named clip once at volume 0..1 in the group; an unknown clip plays nothing
  /// (one log line per name) and gives an empty id. label is the caller's name for it.
  VoiceId PlayOneShot(std::string_view clipName, float volume = 1.0f, AudioGroup group = AudioGroup::Sound,
                      std::string_view label = {});
  /// Like PlayOneShot, but the voice loops until stopped.
  VoiceId PlayLoop(std::string_view clipName, float volume = 1.0f, AudioGroup group = AudioGroup::Music,
                   std::string_view label = {});
  /// Plays a clip held by the caller; a null clip plays nothing.
  VoiceId PlayClip(std::shared_ptr<const AudioClip> clip, float volume, bool loop, AudioGroup group,
                   std::string_view label = {});

  void Stop(VoiceId voice);
  /// Stops every voice of the group.
  void StopGroup(AudioGroup group);
  void StopAll();
  [[nodiscard]] bool IsPlaying(VoiceId voice) const;
  /// Changes a voice's own volume (0..1); the group volume still applies on top.
  void SetVoiceVolume(VoiceId voice, float volume);
  /// A playing voice's own volume, 0 when it is not playing.
  [[nodiscard]] float VoiceVolume(VoiceId voice) const;

  /// Global volume of a group, 0..1 (1 at start); rescales playing voices at once.
  void SetGroupVolume(AudioGroup group, float volume);
  [[nodiscard]] float GroupVolume(AudioGroup group) const;
  void SetSoundVolume(float volume) { SetGroupVolume(AudioGroup::Sound, volume); }
  void SetMusicVolume(float volume) { SetGroupVolume(AudioGroup::Music, volume); }
  [[nodiscard]] float SoundVolume() const { return soundVolume_; }
  [[nodiscard]] float MusicVolume() const { return musicVolume_; }
  /// Silences a group without forgetting its volume; voices keep running.
  void SetMuted(AudioGroup group, bool muted);
  [[nodiscard]] bool IsMuted(AudioGroup group) const;

  /// Advances the backend by dt seconds and forgets voices that have ended.
  void Update(float dt);
  /// Voices started through the mixer that are still playing.
  [[nodiscard]] std::size_t ActiveVoiceCount() const;

 private:
  struct Voice {
    float volume;
    AudioGroup group;
  };

  std::shared_ptr<const AudioClip> FindOrWarn(std::string_view clipName);
  [[nodiscard]] float GroupGain(AudioGroup group) const;
  void Reapply(AudioGroup group);
  void Prune();

  std::unique_ptr<AudioBackend> backend_;
  ClipLibrary clips_;
  std::map<VoiceId, Voice> voices_;
  std::set<std::string, std::less<>> missingLogged_;
  float soundVolume_ = 1.0f;
  float musicVolume_ = 1.0f;
  bool soundMuted_ = false;
  bool musicMuted_ = false;
};

}  // namespace aq
