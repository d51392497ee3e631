#pragma once
// SoundPlayer: the named sound player component. It knows sound effects and music tracks
// by name: the AudioSource children of its sound group and of its music group, each known
// by its object's name (or the game's catalogue, SetCatalogue, when the groups give none). It keeps
// itself alive across scene loads; a later copy removes itself.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/sound_player_core.h"
#include "platform/core/behaviour.h"

namespace aq {

class SoundPlayerCore;

class SoundPlayer : public Behaviour {
  AQ_COMPONENT(SoundPlayer)

  /// Object whose children (with an AudioSource) are the sound effects.
  Ref<GameObject> soundGroup;
  /// Object whose children (with an AudioSource) are the music tracks.
  Ref<GameObject> musicGroup;
  /// When the groups hold no source, use the game's catalogue of named sounds.
  bool useCatalogue = true;
  /// Name of the music track started last and not stopped since (written by the player).
  std::string currentMusic;

  SoundPlayer();
  ~SoundPlayer() override;

  /// The named sources a player without sources of its own uses; the game sets them once
  /// at start-up. Players made later read them.
  static void SetCatalogue(std::vector<SoundSource> sounds, std::vector<SoundSource> music);

  /// The live player (the first one created that is still alive), or nullptr.
  [[nodiscard]] static SoundPlayer* Instance();

  /// Plays every sound source called name once; an unknown name does nothing.
  void PlaySound(const std::string& name);
  /// Stops the looping sound sources called name.
  void StopSound(const std::string& name);
  /// Starts the music track called name, looping, in place of the one that plays; the
  /// track that already plays goes on without a restart. An unknown name does nothing.
  void PlayMusic(const std::string& name);
  /// Stops the music track called name when it is the one that plays.
  void StopMusic(const std::string& name);
  /// Stops whatever music plays.
  void StopAllMusic();
  /// Reads the sources of the groups again (after data changed them).
  void ReloadSources();

  [[nodiscard]] bool HasSound(const std::string& name) const;
  [[nodiscard]] bool HasMusic(const std::string& name) const;
  /// The track that sounds now, or empty.
  [[nodiscard]] std::string PlayingMusic() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Catalogue {
    std::vector<SoundSource> sounds;
    std::vector<SoundSource> music;
  };
  static Catalogue& DefaultSources();
  [[nodiscard]] SoundPlayer* Forward();
  void ReadGroup(const Ref<GameObject>& group, bool music);

  std::unique_ptr<SoundPlayerCore> core_;
};

}  // namespace aq
