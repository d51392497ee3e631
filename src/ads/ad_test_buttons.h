#pragma once
// Button targets of the ad test scene: each press reaches the facade through its
// instance, as every screen does, and the rewarded buttons run the reward delivery as
// the completion of the facade's rewarded request. Also shows the coin balance.
#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class AdTestButtons : public Behaviour {
  AQ_COMPONENT(AdTestButtons)
  /// Shows the stored "TotalCoins".
  Ref<Text> coinsText;

  void Update() override;

  void RequestInterstitial();
  /// The rewarded video; delivery runs when it has been watched to the end.
  void WatchRewardedVideo();
  /// The rewarded interstitial; delivery runs when it has been watched to the end.
  void WatchRewardedInterstitial();
  void RequestAppOpen();
  void ShowTopBanner();
  void HideBanner();
  void ShowCenterMrec();
  void HideMrec();
};

}  // namespace aq
