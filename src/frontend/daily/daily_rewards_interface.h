#pragma once
// DailyRewardsInterface: the main menu's daily-reward panel. It shows the calendar's day
// tiles and the countdown, claims the day's reward (paying the day's coins into "coin"),
// offers a one-time doubling of the coin balance and closes back to the main panel.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/packages/daily_rewards/daily_reward_ui.h"
#include "platform/packages/daily_rewards/daily_rewards.h"
#include "platform/ui/ui_components.h"

namespace aq {

class DailyRewardsInterface : public Behaviour {
  AQ_COMPONENT(DailyRewardsInterface)
  bool isDebug = false;
  Ref<GameObject> panelDebug;
  Ref<GameObject> panelReward;
  Ref<Text> textReward;
  Ref<Button> buttonClaim;
  Ref<Image> imageReward;
  Ref<Text> textTimeDue;
  std::vector<Ref<GameObject>> dailyRewardGo;
  Ref<Text> top_bar_text;
  Ref<Button> Reward_2X;
  Ref<GameObject> No_Video_Avaiable_Panel;

  /// Coins paid for days 1 to 7; other days pay nothing.
  [[nodiscard]] static int CoinsForDay(int day);

  void Claim_Button();
  void Close_Reward_Given_Panel();
  void Reward_2x();
  void Double_Coins();
  void Advanced_One_Day();
  void advance_one_hour();
  void Reset_All_Values();
  Routine Not_Video();
  void OnClaimPrize(int day);
  void OnInitialize(bool error);
  void InitializeDailyRewardsUI();
  void UpdateUI();
  void CheckTimeDifference();
  Routine TickTime();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  bool readyToClaim = false;
  std::vector<Ref<DailyRewardUI>> dailyRewardsUI;
  Ref<DailyRewards> dailyRewards;
  RoutineId ticking_;
};

}  // namespace aq
