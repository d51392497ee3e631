#pragma once
// Button targets for rewarded-video requests and the free-download bonus.
#include <string>

#include "platform/core/behaviour.h"

namespace aq {

class CallAds : public Behaviour {
  AQ_COMPONENT(CallAds)
  /// The store page of the other game that FreeDownload opens; empty: the "freeDownload"
  /// link of config/links.json.
  std::string freeDownloadUrl;

  /// Records a coins reward as pending.
  void CallRewardedAds();
  /// Records a store-unlock reward as pending.
  void CallUnlockGorilla();
  /// Adds 5000 to the stored "Currency", then opens freeDownloadUrl.
  void FreeDownload();
  void showInterstitialsOnPause();
};

}  // namespace aq
