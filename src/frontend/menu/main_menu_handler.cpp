/*
 * Drives the main menu from the stored keys: Start sets the music, the repeating ambient sounds,
 * the opening panel and the first coins, then refreshes the coin text and the sound state. Buttons
 * swap panels through SetPanelActive or load a scene. The sound setting lives in the SetVolume
 * key, and ShowSoundState carries it to the volumes, the picture and the caption.
 */
#include "frontend/menu/main_menu_handler.h"

#include "frontend/menu_calls.h"
#include "platform/audio/sound_player.h"
#include "platform/audio/sound_volume.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_system.h"
#include "platform/services/link_settings.h"
#include "progress/stored_keys.h"

namespace aq {
SingleInstance<MainMenuHandler> MainMenuHandler::_instance;

AQ_DEFINE_TYPE(MainMenuHandler, Behaviour)
void MainMenuHandler::Reflect(TypeBuilder<MainMenuHandler>& t) {
  t.StaticField("_instance", &MainMenuHandler::_instance)
      .Field("TitlePanel", &MainMenuHandler::TitlePanel)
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

MainMenuHandler* MainMenuHandler::Instance() { return _instance.GetOrFind(); }
void MainMenuHandler::SetInstance(MainMenuHandler* value) { _instance.Set(value); }

void MainMenuHandler::Start() {
  if (SoundPlayer* player = SoundPlayer::Instance()) {
    // IntroHandler starts "Music2" and does not stop it, so the menu does so before its own track
    // begins.
    player->StopMusic("Music2");
    player->PlayMusic("Music1");
  }
  // Both sounds are named by text, so renaming a method means changing the text here and in
  // Reflect as well. The two start together at 0; with periods of 11 and 23 they next fall due
  // together at 253.
  InvokeRepeating("PlayPlaneSound", 0, 11);
  InvokeRepeating("PlayHelicopterSound", 0, 23);
  SetPanelActive(SettingPanel, false);
  SetPanelActive(TitlePanel, true);
  // The key's presence is what counts, not its value, which is 0. The 1000 coins are therefore
  // granted once, and this must happen before UpdateCoins for the text to show them.
  if (!keys::Has(keys::SetPlayerPref)) {
    keys::Set(keys::SetPlayerPref, 0);
    keys::Set(keys::TotalCoins, 1000);
  }
  UpdateCoins();
  CheckSoundOnOff();
}

// The text is a snapshot of the stored balance, so this has to be called again after the balance
// changes.
void MainMenuHandler::UpdateCoins() {
  if (TotalCoins) TotalCoins->text = std::to_string(keys::Get(keys::TotalCoins));
}

void MainMenuHandler::CallSettingPanel() {
  PlayNamedSound("Button_Click");
  SetPanelActive(TitlePanel, false);
  SetPanelActive(SettingPanel, true);
}

// Serves as the way back from both the settings and the store, so it hides both without knowing
// which was open.
void MainMenuHandler::CallTitlePanel() {
  PlayNamedSound("Button_Click");
  SetPanelActive(TitlePanel, true);
  SetPanelActive(SettingPanel, false);
  SetPanelActive(StorePanel, false);
}

void MainMenuHandler::CallStorePanel() {
  PlayNamedSound("Button_Click");
  SetPanelActive(TitlePanel, false);
  SetPanelActive(StorePanel, true);
}

void MainMenuHandler::StartGame() { SceneManager::LoadScene("GorillaSelection"); }

void MainMenuHandler::RateUs() {
  keys::Set(keys::Count, 10);
  (void)LinkSettings::Game().Open("rateUs");
}

void MainMenuHandler::MoreGames() { (void)LinkSettings::Game().Open("moreGames"); }

void MainMenuHandler::PlayPlaneSound() { PlayNamedSound("AirPlane"); }
void MainMenuHandler::PlayHelicopterSound() { PlayNamedSound("Helicopter"); }

// Applies a state without storing it; the key is left to the caller. Sound and music always move
// together between full volume and silence.
void MainMenuHandler::ShowSoundState(bool on) {
  SoundVolume::SetSoundVolume(on ? 1.0f : 0.0f);
  SoundVolume::SetMusicVolume(on ? 1.0f : 0.0f);
  if (SoundBtn) SoundBtn->sprite = on ? SoundOn : SoundOff;
  if (MusicOnOff) MusicOnOff->text = on ? "MUSIC ON" : "MUSIC OFF";
}

// Only an exact 1 counts as on, so a stored 0.5 would mute everything. The comparison is exact
// because SoundOnOff writes nothing but 0 or 1.
void MainMenuHandler::CheckSoundOnOff() { ShowSoundState(keys::Get(keys::SetVolume) == 1.0f); }

void MainMenuHandler::SoundOnOff() {
  // The old state is read once, before the key is overwritten, and both the key and the display
  // are derived from it. A stored 1 becomes 0 with the caption "MUSIC OFF"; any other value
  // becomes 1.
  const bool wasOn = keys::Get(keys::SetVolume) == 1.0f;
  keys::Set(keys::SetVolume, wasOn ? 0.0f : 1.0f);
  ShowSoundState(!wasOn);
}

}  // namespace aq
