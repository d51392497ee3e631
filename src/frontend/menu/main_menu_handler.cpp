#include "frontend/menu/main_menu_handler.h"

#include "frontend/live_instance.h"
#include "platform/services/link_settings.h"
#include "platform/audio/sound_player.h"
#include "platform/audio/sound_volume.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_system.h"
#include "platform/store/active_store.h"

namespace aq {
namespace {
void PlayNamed(const char* name) {
  if (SoundPlayer* player = SoundPlayer::Instance()) player->PlaySound(name);
}
void SetActive(const Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
}  // namespace

Ref<MainMenuHandler> MainMenuHandler::_instance;

AQ_DEFINE_TYPE(MainMenuHandler, Behaviour)
void MainMenuHandler::Reflect(TypeBuilder<MainMenuHandler>& t) {
  t.Field("TitlePanel", &MainMenuHandler::TitlePanel)
      .Field("SettingPanel", &MainMenuHandler::SettingPanel)
      .Field("StorePanel", &MainMenuHandler::StorePanel)
      .Field("SoundOn", &MainMenuHandler::SoundOn)
      .Field("SoundOff", &MainMenuHandler::SoundOff)
      .Field("MusicOnOff", &MainMenuHandler::MusicOnOff)
      .Field("SoundBtn", &MainMenuHandler::SoundBtn)
      .Field("TotalCoins", &MainMenuHandler::TotalCoins)
      .Method("UpdateCoins", &MainMenuHandler::UpdateCoins)
      .Method("CallSettingPanel", &MainMenuHandler::CallSettingPanel)
      .Method("CallTitlePanel", &MainMenuHandler::CallTitlePanel)
      .Method("CallStorePanel", &MainMenuHandler::CallStorePanel)
      .Method("StartGame", &MainMenuHandler::StartGame)
      .Method("RateUs", &MainMenuHandler::RateUs)
      .Method("MoreGames", &MainMenuHandler::MoreGames)
      .Method("PlayPlaneSound", &MainMenuHandler::PlayPlaneSound)
      .Method("PlayHelicopterSound", &MainMenuHandler::PlayHelicopterSound)
      .Method("CheckSoundOnOff", &MainMenuHandler::CheckSoundOnOff)
      .Method("SoundOnOff", &MainMenuHandler::SoundOnOff);
}

MainMenuHandler* MainMenuHandler::Instance() { return FindLiveInstance(_instance); }
void MainMenuHandler::SetInstance(MainMenuHandler* value) { _instance = value; }

void MainMenuHandler::Start() {
  if (SoundPlayer* player = SoundPlayer::Instance()) {
    player->StopMusic("Music2");
    player->PlayMusic("Music1");
  }
  InvokeRepeating("PlayPlaneSound", 0, 11);
  InvokeRepeating("PlayHelicopterSound", 0, 23);
  SetActive(SettingPanel, false);
  SetActive(TitlePanel, true);
  Store& store = ActiveStore();
  if (!store.HasKey("SetPlayerPref")) {
    store.SetInt("SetPlayerPref", 0);
    store.SetInt("TotalCoins", 1000);
  }
  UpdateCoins();
  CheckSoundOnOff();
}

void MainMenuHandler::UpdateCoins() {
  if (TotalCoins) TotalCoins->text = std::to_string(ActiveStore().GetInt("TotalCoins", 0));
}

void MainMenuHandler::CallSettingPanel() {
  PlayNamed("Button_Click");
  SetActive(TitlePanel, false);
  SetActive(SettingPanel, true);
}

void MainMenuHandler::CallTitlePanel() {
  PlayNamed("Button_Click");
  SetActive(TitlePanel, true);
  SetActive(SettingPanel, false);
  SetActive(StorePanel, false);
}

void MainMenuHandler::CallStorePanel() {
  PlayNamed("Button_Click");
  SetActive(TitlePanel, false);
  SetActive(StorePanel, true);
}

void MainMenuHandler::StartGame() { SceneManager::LoadScene("GorillaSelection"); }

void MainMenuHandler::RateUs() {
  ActiveStore().SetInt("Count", 10);
  (void)LinkSettings::Game().Open("rateUs");
}

void MainMenuHandler::MoreGames() { (void)LinkSettings::Game().Open("moreGames"); }

void MainMenuHandler::PlayPlaneSound() { PlayNamed("AirPlane"); }
void MainMenuHandler::PlayHelicopterSound() { PlayNamed("Helicopter"); }

void MainMenuHandler::ShowSoundState(bool on) {
  SoundVolume::SetSoundVolume(on ? 1.0f : 0.0f);
  SoundVolume::SetMusicVolume(on ? 1.0f : 0.0f);
  if (SoundBtn) SoundBtn->sprite = on ? SoundOn : SoundOff;
  if (MusicOnOff) MusicOnOff->text = on ? "MUSIC ON" : "MUSIC OFF";
}

void MainMenuHandler::CheckSoundOnOff() { ShowSoundState(ActiveStore().GetFloat("SetVolume", 0.0f) == 1.0f); }

void MainMenuHandler::SoundOnOff() {
  const bool wasOn = ActiveStore().GetFloat("SetVolume", 0.0f) == 1.0f;
  ActiveStore().SetFloat("SetVolume", wasOn ? 0.0f : 1.0f);
  ShowSoundState(!wasOn);
}

}  // namespace aq
