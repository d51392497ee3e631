/*
 * Plays menu music and one-shot effects through two audio sources, and registers its members for
 * reflection. SetVolumes turns the stored settings into the sources' mute flags; the play methods
 * look at those flags, not at the settings. After a stored setting changes, SetVolumes therefore
 * has to run again before a play method sees it. Effects share PlayOnce, while starting and
 * stopping music both work on the one music source.
 */
#include "frontend/audio/audio_manager_new.h"

#include "platform/core/game_object.h"
#include "progress/stored_keys.h"

namespace aq {

SingleInstance<AudioManager_New> AudioManager_New::instance;

AQ_DEFINE_TYPE(AudioManager_New, Behaviour)
void AudioManager_New::Reflect(TypeBuilder<AudioManager_New>& t) {
  t.StaticField("instance", &AudioManager_New::instance)
      .Field("musicSource", &AudioManager_New::musicSource)
      .Field("soundSource", &AudioManager_New::soundSource)
      .Field("bgMusic", &AudioManager_New::bgMusic)
      .Field("clickSound", &AudioManager_New::clickSound)
      .Field("Coin_Sound", &AudioManager_New::Coin_Sound)
      .Field("gameOverSound", &AudioManager_New::gameOverSound)
      .Field("gameWinSound", &AudioManager_New::gameWinSound)
      .Field("isBGMusicPlaying", &AudioManager_New::isBGMusicPlaying)
      .Method("SetVolumes", &AudioManager_New::SetVolumes)
      .Method("Play_ButtonClickSound", &AudioManager_New::Play_ButtonClickSound)
      .Method("Play_CoinSound", &AudioManager_New::Play_CoinSound)
      .Method("PlayGameOverSound", &AudioManager_New::PlayGameOverSound)
      .Method("Play_WinSound", &AudioManager_New::Play_WinSound)
      .Method("PlayBGMusic", &AudioManager_New::PlayBGMusic)
      .Method("StopBGMusic", &AudioManager_New::StopBGMusic)
      .Method("StopGameplayMusic", &AudioManager_New::StopGameplayMusic)
      .Method("PlayGameplayMusic", &AudioManager_New::PlayGameplayMusic);
}

// The first manager created is the instance; a later one removes itself at once.
void AudioManager_New::Awake() { (void)instance.Register(this); }

// A duplicate that is not the registered instance leaves the mute flags alone.
void AudioManager_New::OnEnable() {
  if (instance.Get() == this) SetVolumes();
}

void AudioManager_New::OnDestroy() { instance.Unregister(this); }

void AudioManager_New::SetVolumes() {
  SetAudioMute(soundSource.Get(), keys::Get(keys::SoundVolumed));
  SetAudioMute(musicSource.Get(), keys::Get(keys::MusicVolumed));
}

void AudioManager_New::SetAudioMute(AudioSource* source, int state) {
  if (source) source->SetMute(state == 0);
}

// An unset or muted source drops the effect; it is not queued for later.
void AudioManager_New::PlayOnce(const std::string& clip) {
  if (AudioSource* s = soundSource.Get(); s && !s->mute) s->PlayOneShot(clip);
}

void AudioManager_New::Play_ButtonClickSound() { PlayOnce(clickSound); }
void AudioManager_New::Play_CoinSound() { PlayOnce(Coin_Sound); }
void AudioManager_New::PlayGameOverSound() { PlayOnce(gameOverSound); }
void AudioManager_New::Play_WinSound() { PlayOnce(gameWinSound); }

// A muted source is not started and isBGMusicPlaying keeps its value. SetVolumes calls no Play, so
// music skipped here needs another call after unmuting.
void AudioManager_New::PlayBGMusic() {
  AudioSource* s = musicSource.Get();
  if (!s || s->mute) return;
  // Clip and loop are set before Play so that playback starts with them.
  s->clip = bgMusic;
  s->loop = true;
  s->Play();
  isBGMusicPlaying = true;
}

void AudioManager_New::StopBGMusic() {
  AudioSource* s = musicSource.Get();
  if (!s || s->mute) return;
  s->clip.clear();
  s->Stop();
  s->loop = false;
  isBGMusicPlaying = false;
}

// Unlike StopBGMusic, this acts on a muted source too and leaves isBGMusicPlaying as it was.
void AudioManager_New::StopGameplayMusic() {
  AudioSource* s = musicSource.Get();
  if (!s) return;
  s->clip.clear();
  s->Stop();
  s->loop = false;
}

void AudioManager_New::PlayGameplayMusic() {}

}  // namespace aq
