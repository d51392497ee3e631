#include "frontend/audio/audio_manager_new.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/store/active_store.h"

namespace aq {

Ref<AudioManager_New> AudioManager_New::instance;

AQ_DEFINE_TYPE(AudioManager_New, Behaviour)
void AudioManager_New::Reflect(TypeBuilder<AudioManager_New>& t) {
  t.Field("musicSource", &AudioManager_New::musicSource)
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

void AudioManager_New::Awake() {
  AudioManager_New* live = instance.Get();
  if (live && live != this && !live->gameObject()->IsMarkedForDestroy()) {
    duplicate_ = true;
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void AudioManager_New::OnEnable() {
  if (!duplicate_) SetVolumes();
}

void AudioManager_New::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

void AudioManager_New::SetVolumes() {
  Store& store = ActiveStore();
  SetAudioMute(soundSource.Get(), store.GetInt("SoundVolumed", 1));
  SetAudioMute(musicSource.Get(), store.GetInt("MusicVolumed", 1));
}

void AudioManager_New::SetAudioMute(AudioSource* source, int state) {
  if (source) source->SetMute(state == 0);
}

void AudioManager_New::PlayOnce(const std::string& clip) {
  if (AudioSource* s = soundSource.Get(); s && !s->mute) s->PlayOneShot(clip);
}

void AudioManager_New::Play_ButtonClickSound() { PlayOnce(clickSound); }
void AudioManager_New::Play_CoinSound() { PlayOnce(Coin_Sound); }
void AudioManager_New::PlayGameOverSound() { PlayOnce(gameOverSound); }
void AudioManager_New::Play_WinSound() { PlayOnce(gameWinSound); }

void AudioManager_New::PlayBGMusic() {
  AudioSource* s = musicSource.Get();
  if (!s || s->mute) return;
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

void AudioManager_New::StopGameplayMusic() {
  AudioSource* s = musicSource.Get();
  if (!s) return;
  s->clip.clear();
  s->Stop();
  s->loop = false;
}

void AudioManager_New::PlayGameplayMusic() {}

}  // namespace aq
