#pragma once
// DailyRewardUI: one day tile of a daily-rewards panel. The panel sets its day, reward
// and state; Refresh redraws the tile's labels, picture and colours from them.
#include "platform/core/behaviour.h"
#include "platform/packages/daily_rewards/daily_reward.h"
#include "platform/ui/ui_components.h"

namespace aq {

class DailyRewardUI : public Behaviour {
  AQ_COMPONENT(DailyRewardUI)
  enum class DailyRewardState { UNCLAIMED_AVAILABLE, UNCLAIMED_UNAVAILABLE, CLAIMED };

  /// Day number, from 1.
  int day = 0;
  DailyReward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  /// "Day N" label.
  Ref<Text> textDay;
  /// Amount and unit label ("100 Coins"; the unit alone for an amount of 0).
  Ref<Text> textReward;
  /// The reward's picture.
  Ref<Image> imageReward;
  /// The tile's background, coloured by state.
  Ref<Image> imageBackground;
  /// Shown on a claimed day (a tick), hidden otherwise.
  Ref<GameObject> claimedMark;
  Color colorAvailable{0.95f, 0.45f, 0.12f, 1};
  Color colorUnavailable{0.22f, 0.28f, 0.38f, 1};
  Color colorClaimed{0.20f, 0.55f, 0.30f, 1};

  /// One-time set-up from day and reward: the labels and the picture.
  void Initialize();
  /// Redraws the tile from its state.
  void Refresh();
};

}  // namespace aq
