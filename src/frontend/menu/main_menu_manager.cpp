/*
 * Moves between the menu's panels in pairs and shows the coins of the Preferences record. Start
 * picks the opening panel from the HasSeenRewardedPanel key; after that the Show and Hide buttons
 * pass through ClickThenSwitch and SwitchPanel. No current panel is remembered, so each button
 * names both the panel it leaves and the one it opens. Coins flow one way, from the record to the
 * text, through ShowRecordCoins.
 */
#include "frontend/menu/main_menu_manager.h"

#include "frontend/menu_calls.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/scene/scene_system.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"
#include "progress/preferences.h"
#include "progress/stored_keys.h"

namespace aq {
AQ_DEFINE_TYPE(MainMenuManager, Behaviour)
void MainMenuManager::Reflect(TypeBuilder<MainMenuManager>& t) {
  t.Field("MainMenu_Panel", &MainMenuManager::MainMenu_Panel)
      .Field("Daily_Reward_Panel", &MainMenuManager::Daily_Reward_Panel)
      .Field("Exit_Panel", &MainMenuManager::Exit_Panel)
      .Field("Spin_Wheel_Panel", &MainMenuManager::Spin_Wheel_Panel)
      .Field("Setting_Panel", &MainMenuManager::Setting_Panel)
      .Field("playerCoinsText", &MainMenuManager::playerCoinsText)
      .Field("No_Rewarded_Available", &MainMenuManager::No_Rewarded_Available)
      .Method("ShowDailyRewardPanel", &MainMenuManager::ShowDailyRewardPanel)
      .Method("HideDailyRewardPanel", &MainMenuManager::HideDailyRewardPanel)
      .Method("ShowExitPanel", &MainMenuManager::ShowExitPanel)
      .Method("HideExitPanel", &MainMenuManager::HideExitPanel)
      .Method("ShowSpinWheelPanel", &MainMenuManager::ShowSpinWheelPanel)
      .Method("HideSpinWheelPanel", &MainMenuManager::HideSpinWheelPanel)
      .Method("ShowSettingPanel", &MainMenuManager::ShowSettingPanel)
      .Method("HideSettingPanel", &MainMenuManager::HideSettingPanel)
      .Method("Paly", &MainMenuManager::Paly)
      .Method("QuitApplication", &MainMenuManager::QuitApplication)
      .Method("Removeads", &MainMenuManager::Removeads)
      .Method("Rewed", &MainMenuManager::Rewed)
      .Method("Video_Not", &MainMenuManager::Video_Not);
}

void MainMenuManager::Start() {
  // The time scale outlasts a scene change, so a scale of 0 left by an earlier scene would
  // otherwise still hold in the menu.
  Time::SetTimeScale(1);
  if (keys::Get(keys::HasSeenRewardedPanel) != 0) {
    if (MainMenu_Panel) MainMenu_Panel->SetActive(true);
    if (Daily_Reward_Panel) Daily_Reward_Panel->SetActive(false);
  } else {
    if (Daily_Reward_Panel) Daily_Reward_Panel->SetActive(true);
    // The flag is set as soon as the panel is shown, not when it is closed, so the next Start
    // opens the main panel even if the player ignored the reward.
    keys::Set(keys::HasSeenRewardedPanel, 1);
    ActiveStore().Flush();
  }
  ShowRecordCoins();
}

// Reads the record afresh on each call; code that changes the coins must call it afterwards or the
// text stays behind.
void MainMenuManager::ShowRecordCoins() {
  if (playerCoinsText) playerCoinsText->text = std::to_string(Preferences::Instance()->Coins());
}

// Hiding comes first, so if both arguments are the same object it ends up visible; the reverse
// order would leave it hidden.
void MainMenuManager::SwitchPanel(GameObject* currentPanel, GameObject* newPanel) {
  SetPanelActive(currentPanel, false);
  SetPanelActive(newPanel, true);
}

// An empty reference becomes a null pointer here, which SetPanelActive skips, so a button with one
// panel missing still handles the other.
void MainMenuManager::ClickThenSwitch(const Ref<GameObject>& hide, const Ref<GameObject>& show) {
  PlayOwnClick();
  SwitchPanel(hide.Get(), show.Get());
}

void MainMenuManager::ShowDailyRewardPanel() { ClickThenSwitch(MainMenu_Panel, Daily_Reward_Panel); }
void MainMenuManager::HideDailyRewardPanel() { ClickThenSwitch(Daily_Reward_Panel, MainMenu_Panel); }
void MainMenuManager::ShowExitPanel() { ClickThenSwitch(MainMenu_Panel, Exit_Panel); }
void MainMenuManager::HideExitPanel() { ClickThenSwitch(Exit_Panel, MainMenu_Panel); }
void MainMenuManager::ShowSpinWheelPanel() { ClickThenSwitch(MainMenu_Panel, Spin_Wheel_Panel); }
void MainMenuManager::HideSpinWheelPanel() { ClickThenSwitch(Spin_Wheel_Panel, MainMenu_Panel); }
void MainMenuManager::ShowSettingPanel() { ClickThenSwitch(MainMenu_Panel, Setting_Panel); }
void MainMenuManager::HideSettingPanel() { ClickThenSwitch(Setting_Panel, MainMenu_Panel); }

void MainMenuManager::Paly() {
  PlayOwnClick();
  (void)SceneManager::LoadSceneAsync("LoadingPanel");
}

void MainMenuManager::QuitApplication() { Services::Get().GetApp().Quit(); }

void MainMenuManager::Removeads() { keys::Set(keys::RemoveAds, 1); }

void MainMenuManager::Rewed() {
  std::shared_ptr<Preferences> record = Preferences::Instance();
  // A balance of 700 becomes 1200, while one close to the type's limit stops at that limit instead
  // of overflowing. The text is refreshed last because it reads the coins back from the record.
  record->_Coin = Math::SaturatingAdd(record->_Coin, 500);
  record->Save();
  ShowRecordCoins();
}

// Runs as a coroutine that shows the notice for one second. The reference is tested again after
// the wait because the object may have been destroyed in the meantime.
Routine MainMenuManager::Video_Not() {
  if (No_Rewarded_Available) No_Rewarded_Available->SetActive(true);
  co_await WaitForSeconds{1};
  if (No_Rewarded_Available) No_Rewarded_Available->SetActive(false);
}

}  // namespace aq
