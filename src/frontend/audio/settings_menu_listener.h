#pragma once
// The settings panel's two toggles: sound effects and music of the own audio manager,
// stored as "SoundVolumed" and "MusicVolumed" (flushed on every press).
#include <string>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class SettingsMenuListener : public Behaviour {
  AQ_COMPONENT(SettingsMenuListener)
  Ref<Image> soundToggleImage;
  std::string soundOnSprite;
  std::string soundOffSprite;
  Ref<Image> musicToggleImage;
  std::string musicOnSprite;
  std::string musicOffSprite;

  void OnEnable() override;
  void ToggleSound();
  void TogglMusic();
  void UpdateSoundToggleUI();
  void UpdateMusicToggleUI();

 private:
  int soundState = 1;
  int musicState = 1;
};

}  // namespace aq
