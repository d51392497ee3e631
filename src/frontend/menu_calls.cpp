/*
 * Looks up the sound player and the audio manager anew on each call, so menu code can run in
 * scenes that have neither.
 */
#include "frontend/menu_calls.h"

#include <string>

#include "frontend/audio/audio_manager_new.h"
#include "platform/audio/sound_player.h"

namespace aq {

void PlayNamedSound(std::string_view name) {
  if (SoundPlayer* player = SoundPlayer::Instance()) player->PlaySound(std::string(name));
}

void PlayOwnClick() {
  if (AudioManager_New* audio = AudioManager_New::instance.Get()) audio->Play_ButtonClickSound();
}

void SetPanelActive(GameObject* panel, bool active) {
  if (panel) panel->SetActive(active);
}

}  // namespace aq
