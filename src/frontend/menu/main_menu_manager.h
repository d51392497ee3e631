#pragma once
// The main menu's panel manager of the daily extras: main, daily-reward, exit, spin-wheel
// and settings panels shown one at a time, the first-visit daily-reward panel, the coin
// count of the progress record ("coin"), the 500-coin reward, remove-ads and quit.
#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class MainMenuManager : public Behaviour {
  AQ_COMPONENT(MainMenuManager)
  Ref<GameObject> MainMenu_Panel;
  Ref<GameObject> Daily_Reward_Panel;
  Ref<GameObject> Exit_Panel;
  Ref<GameObject> Spin_Wheel_Panel;
  Ref<GameObject> Setting_Panel;
  /// The progress record's coin count.
  Ref<Text> playerCoinsText;
  Ref<GameObject> No_Rewarded_Available;

  void Start() override;

  /// Hides currentPanel and shows newPanel; an empty one is skipped.
  void SwitchPanel(GameObject* currentPanel, GameObject* newPanel);
  void ShowDailyRewardPanel();
  void HideDailyRewardPanel();
  void ShowExitPanel();
  void HideExitPanel();
  void ShowSpinWheelPanel();
  void HideSpinWheelPanel();
  void ShowSettingPanel();
  void HideSettingPanel();
  void Paly();
  void QuitApplication();
  void Removeads();
  void Rewed();
  Routine Video_Not();

 private:
  void ClickThenSwitch(const Ref<GameObject>& hide, const Ref<GameObject>& show);
  void ShowRecordCoins();
};

}  // namespace aq
