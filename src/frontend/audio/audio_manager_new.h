#pragma once
// The menus' own audio manager: one music source and one sound source with five fixed
// clips, muted by the settings panel's toggles ("SoundVolumed", "MusicVolumed"). It is
// independent of the named sound player and its global volumes.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"

namespace aq {

class AudioManager_New : public Behaviour {
  AQ_COMPONENT(AudioManager_New)
  /// The first manager created and still alive; a later one destroys itself.
  static SingleInstance<AudioManager_New> instance;

  Ref<AudioSource> musicSource;
  Ref<AudioSource> soundSource;
  /// Clip names in the clip library.
  std::string bgMusic;
  std::string clickSound;
  std::string Coin_Sound;
  std::string gameOverSound;
  std::string gameWinSound;
  bool isBGMusicPlaying = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void SetVolumes();
  /// Mutes source when state is 0, unmutes it otherwise; an empty source is skipped.
  void SetAudioMute(AudioSource* source, int state);
  void Play_ButtonClickSound();
  void Play_CoinSound();
  void PlayGameOverSound();
  void Play_WinSound();
  void PlayBGMusic();
  void StopBGMusic();
  void StopGameplayMusic();
  void PlayGameplayMusic();

 private:
  void PlayOnce(const std::string& clip);
};

}  // namespace aq
