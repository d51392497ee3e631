#pragma once
// The named sound player: sound effects and music tracks known by the names the game
// uses, each mapped to a clip with its own loudness. The game plays them by name; a
// name without a source does nothing. Volumes and mutes of the mixer apply on top.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_types.h"

namespace aq {

class AudioMixer;

/// One named source, as scene or configuration data gives it.
struct SoundSource {
  std::string name;
  std::string clipName;
  /// Loudness 0..1 before the group volume.
  float volume = 1.0f;
  /// A looping sound keeps playing until StopSound; music loops whatever this says.
  bool loop = false;
};

class SoundPlayerCore {
 public:
  /// Plays through the mixer, which must outlive this player.
  explicit SoundPlayerCore(AudioMixer& mixer);
  /// Stops what this player started.
  ~SoundPlayerCore();
  SoundPlayerCore(const SoundPlayerCore&) = delete;
  SoundPlayerCore& operator=(const SoundPlayerCore&) = delete;

  /// Adds a sound source; several sources may share a name and then all play.
  void AddSound(SoundSource source);
  /// Adds a music source; several sources may share a name and then all play.
  void AddMusic(SoundSource source);
  void AddSources(std::span<const SoundSource> sounds, std::span<const SoundSource> music);
  /// Stops everything this player started and forgets every source.
  void Clear();

  /// Plays every sound source called name once (a looping one that already plays goes on).
  void PlaySound(std::string_view name);
  /// Stops the looping voices of the sound sources called name.
  void StopSound(std::string_view name);
  /// Stops the music that plays and starts the named track looping. The track that already
  /// plays keeps playing without a restart; an unknown name changes nothing.
  void PlayMusic(std::string_view name);
  /// Stops whatever music plays.
  void StopMusic();
  /// Stops the music only when the named track is the one that plays.
  void StopMusic(std::string_view name);

  /// Name of the track that plays, or empty.
  [[nodiscard]] std::string_view CurrentMusic() const;
  [[nodiscard]] bool IsMusicPlaying() const { return !CurrentMusic().empty(); }
  [[nodiscard]] bool HasSound(std::string_view name) const;
  [[nodiscard]] bool HasMusic(std::string_view name) const;
  [[nodiscard]] std::size_t SoundCount() const { return sounds_.size(); }
  [[nodiscard]] std::size_t MusicCount() const { return music_.size(); }

 private:
  struct LoopingVoice {
    std::string name;
    VoiceId voice;
  };

  AudioMixer& mixer_;
  std::vector<SoundSource> sounds_;
  std::vector<SoundSource> music_;
  std::string currentMusic_;
  std::vector<VoiceId> musicVoices_;
  std::vector<LoopingVoice> loopingSounds_;
};

}  // namespace aq
