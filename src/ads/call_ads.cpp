#include "ads/call_ads.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ads/kestrel_ads_manager.h"
#include "platform/services/link_settings.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"

namespace aq {

AQ_DEFINE_TYPE(CallAds, Behaviour)
void CallAds::Reflect(TypeBuilder<CallAds>& t) {
  t.Field("freeDownloadUrl", &CallAds::freeDownloadUrl)
      .Method("CallRewardedAds", &CallAds::CallRewardedAds)
      .Method("CallUnlockGorilla", &CallAds::CallUnlockGorilla)
      .Method("FreeDownload", &CallAds::FreeDownload)
      .Method("showInterstitialsOnPause", &CallAds::showInterstitialsOnPause);
}

void CallAds::CallRewardedAds() {
  if (KestrelAdsManager* m = KestrelAdsManager::Instance()) m->ShowRewardedVideo(KestrelAdsManager::RewardType::Coins);
}

void CallAds::CallUnlockGorilla() {
  if (KestrelAdsManager* m = KestrelAdsManager::Instance()) m->ShowRewardedVideo(KestrelAdsManager::RewardType::Unlock);
}

void CallAds::FreeDownload() {
  // The bonus is paid first, so it stands whether or not the link opens.
  Store& store = ActiveStore();
  const std::int64_t sum = static_cast<std::int64_t>(store.GetInt("Currency", 0)) + 5000;
  store.SetInt("Currency", static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())));
  if (freeDownloadUrl.empty()) (void)LinkSettings::Game().Open("freeDownload");
  else (void)Services::Get().GetLinks().Open(freeDownloadUrl);
}

void CallAds::showInterstitialsOnPause() {}

}  // namespace aq
