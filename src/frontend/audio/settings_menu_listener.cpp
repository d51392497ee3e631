/*
 * Two on/off switches whose state is an int, 1 for on and 0 for off. OnEnable copies the stored
 * values into soundState and musicState and draws them. A press runs Toggle, which flips the field
 * and stores it, then redraws the image, then has the audio manager set its volumes. ApplyMutes
 * passes no state along, so it comes after Toggle has stored the new one.
 */
#include "frontend/audio/settings_menu_listener.h"

#include "frontend/audio/audio_manager_new.h"
#include "frontend/menu_calls.h"
#include "platform/store/active_store.h"
#include "progress/stored_keys.h"

namespace aq {
namespace {
// Exactly 1 counts as on. A stored 2 shows the off sprite, and the next press turns it into 1.
void ShowToggle(const Ref<Image>& image, int state, const std::string& on, const std::string& off) {
  if (image) image->sprite = state == 1 ? on : off;
}
// Flips a stored switch: the click sounds first, under the mute as it was before the press.
void Toggle(int& state, const keys::IntKey& key) {
  PlayOwnClick();
  state = state == 1 ? 0 : 1;
  keys::Set(key, state);
  ActiveStore().Flush();
}
void ApplyMutes() {
  // Without an audio manager the choice is still stored; just the volume update is skipped.
  if (AudioManager_New* audio = AudioManager_New::instance.Get()) audio->SetVolumes();
}
}  // namespace

AQ_DEFINE_TYPE(SettingsMenuListener, Behaviour)
void SettingsMenuListener::Reflect(TypeBuilder<SettingsMenuListener>& t) {
  t.Field("soundToggleImage", &SettingsMenuListener::soundToggleImage)
      .Field("soundOnSprite", &SettingsMenuListener::soundOnSprite)
      .Field("soundOffSprite", &SettingsMenuListener::soundOffSprite)
      .Field("soundState", &SettingsMenuListener::soundState)
      .Field("musicToggleImage", &SettingsMenuListener::musicToggleImage)
      .Field("musicOnSprite", &SettingsMenuListener::musicOnSprite)
      .Field("musicOffSprite", &SettingsMenuListener::musicOffSprite)
      .Field("musicState", &SettingsMenuListener::musicState)
      .Method("ToggleSound", &SettingsMenuListener::ToggleSound)
      .Method("TogglMusic", &SettingsMenuListener::TogglMusic)
      .Method("UpdateSoundToggleUI", &SettingsMenuListener::UpdateSoundToggleUI)
      .Method("UpdateMusicToggleUI", &SettingsMenuListener::UpdateMusicToggleUI);
}

void SettingsMenuListener::OnEnable() {
  // Read again on every enable, which replaces the default 1 in the header. The field must be set
  // before the update call, which draws from it.
  soundState = keys::Get(keys::SoundVolumed);
  UpdateSoundToggleUI();
  musicState = keys::Get(keys::MusicVolumed);
  UpdateMusicToggleUI();
}

void SettingsMenuListener::ToggleSound() {
  Toggle(soundState, keys::SoundVolumed);
  UpdateSoundToggleUI();
  ApplyMutes();
}

void SettingsMenuListener::TogglMusic() {
  Toggle(musicState, keys::MusicVolumed);
  UpdateMusicToggleUI();
  ApplyMutes();
}

void SettingsMenuListener::UpdateSoundToggleUI() { ShowToggle(soundToggleImage, soundState, soundOnSprite, soundOffSprite); }
void SettingsMenuListener::UpdateMusicToggleUI() { ShowToggle(musicToggleImage, musicState, musicOnSprite, musicOffSprite); }

}  // namespace aq
