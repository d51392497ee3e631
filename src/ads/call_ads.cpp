/*
 * Turns button presses into a pending reward on KestrelAdsManager or into an immediate currency
 * bonus. The two reward handlers only record a type; the grant follows when VideoRewardSuccess
 * runs.
 */
#include "ads/call_ads.h"

#include "ads/kestrel_ads_manager.h"
#include "platform/services/link_settings.h"
#include "platform/services/services.h"
#include "progress/stored_keys.h"

namespace aq {

AQ_DEFINE_TYPE(CallAds, Behaviour)
void CallAds::Reflect(TypeBuilder<CallAds>& t) {
  t.Field("freeDownloadUrl", &CallAds::freeDownloadUrl)
      .Method("CallRewardedAds", &CallAds::CallRewardedAds)
      .Method("CallUnlockGorilla", &CallAds::CallUnlockGorilla)
      .Method("FreeDownload", &CallAds::FreeDownload)
      .Method("showInterstitialsOnPause", &CallAds::showInterstitialsOnPause);
}

// With no manager the press is dropped. Only one type can be pending, so pressing this and then
// CallUnlockGorilla before delivery leaves just Unlock.
void CallAds::CallRewardedAds() {
  if (KestrelAdsManager* m = KestrelAdsManager::Instance()) m->ShowRewardedVideo(KestrelAdsManager::RewardType::Coins);
}

void CallAds::CallUnlockGorilla() {
  if (KestrelAdsManager* m = KestrelAdsManager::Instance()) m->ShowRewardedVideo(KestrelAdsManager::RewardType::Unlock);
}

void CallAds::FreeDownload() {
  // The bonus is paid first, so it stands whether or not the link opens.
  keys::Add(keys::Currency, 5000);
  // Both branches discard the result of opening the link, so a failure is not reported here.
  if (freeDownloadUrl.empty()) (void)LinkSettings::Game().Open("freeDownload");
  else (void)Services::Get().GetLinks().Open(freeDownloadUrl);
}

void CallAds::showInterstitialsOnPause() {}

}  // namespace aq
