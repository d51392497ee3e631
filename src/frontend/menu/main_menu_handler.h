#pragma once
// The game's main menu: menu music and ambient sounds, the first-visit coins, the
// "TotalCoins" balance, the title/settings/store panels, the master sound button, the
// rate-us and more-games links, and the play button that opens the gorilla store.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"
#include "platform/ui/ui_components.h"

namespace aq {

class MainMenuHandler : public Behaviour {
  AQ_COMPONENT(MainMenuHandler)
  /// The cached handler, or the first live one (then cached); nullptr outside the main menu.
  [[nodiscard]] static MainMenuHandler* Instance();
  static void SetInstance(MainMenuHandler* value);

  Ref<GameObject> TitlePanel;
  Ref<GameObject> SettingPanel;
  Ref<GameObject> StorePanel;
  /// Pictures of the master sound button (sprite names) and its caption.
  std::string SoundOn;
  std::string SoundOff;
  Ref<Text> MusicOnOff;
  Ref<Image> SoundBtn;
  /// The "TotalCoins" balance.
  Ref<Text> TotalCoins;

  void Start() override;

  void UpdateCoins();
  void CallSettingPanel();
  void CallTitlePanel();
  void CallStorePanel();
  void StartGame();
  void RateUs();
  void MoreGames();
  void PlayPlaneSound();
  void PlayHelicopterSound();
  void CheckSoundOnOff();
  void SoundOnOff();

 private:
  void ShowSoundState(bool on);
  static SingleInstance<MainMenuHandler> _instance;
};

}  // namespace aq
