/*
 * Passes button presses on to the AD_Wrapper facade and shows the stored coin total. Each handler
 * looks the facade up at the moment of the press and does nothing when there is none, so no ad
 * state is kept here. The two rewarded handlers hand over Deliver as the completion, which asks
 * KestrelAdsManager to grant whatever reward is pending.
 */
#include "ads/ad_test_buttons.h"

#include "ads/ad_wrapper.h"
#include "ads/kestrel_ads_manager.h"
#include "progress/stored_keys.h"

namespace aq {

namespace {

// The test buttons record no reward type themselves, so the payout depends on an earlier
// ShowRewardedVideo call; with None pending, nothing is granted.
void Deliver() {
  if (KestrelAdsManager* m = KestrelAdsManager::Instance()) m->VideoRewardSuccess();
}

}  // namespace

AQ_DEFINE_TYPE(AdTestButtons, Behaviour)
void AdTestButtons::Reflect(TypeBuilder<AdTestButtons>& t) {
  t.Field("coinsText", &AdTestButtons::coinsText)
      .Method("RequestInterstitial", &AdTestButtons::RequestInterstitial)
      .Method("WatchRewardedVideo", &AdTestButtons::WatchRewardedVideo)
      .Method("WatchRewardedInterstitial", &AdTestButtons::WatchRewardedInterstitial)
      .Method("RequestAppOpen", &AdTestButtons::RequestAppOpen)
      .Method("ShowTopBanner", &AdTestButtons::ShowTopBanner)
      .Method("HideBanner", &AdTestButtons::HideBanner)
      .Method("ShowCenterMrec", &AdTestButtons::ShowCenterMrec)
      .Method("HideMrec", &AdTestButtons::HideMrec);
}

void AdTestButtons::Update() {
  // Read from the store on each update, so the label follows a grant without being told of it.
  if (Text* t = coinsText.Get()) t->text = "Coins: " + std::to_string(keys::Get(keys::TotalCoins));
}

void AdTestButtons::RequestInterstitial() {
  if (AD_Wrapper* w = AD_Wrapper::instance.Get()) w->ShowInterstitial();
}

void AdTestButtons::WatchRewardedVideo() {
  if (AD_Wrapper* w = AD_Wrapper::instance.Get()) w->ShowRewarded(Deliver);
}

void AdTestButtons::WatchRewardedInterstitial() {
  if (AD_Wrapper* w = AD_Wrapper::instance.Get()) w->ShowRewardedInterstitial(Deliver);
}

void AdTestButtons::RequestAppOpen() {
  if (AD_Wrapper* w = AD_Wrapper::instance.Get()) w->ShowAppOpen();
}

void AdTestButtons::ShowTopBanner() {
  if (AD_Wrapper* w = AD_Wrapper::instance.Get()) w->ShowBanner(AdPosition::Top, AdSize::Banner);
}

void AdTestButtons::HideBanner() {
  if (AD_Wrapper* w = AD_Wrapper::instance.Get()) w->HideBanner();
}

void AdTestButtons::ShowCenterMrec() {
  if (AD_Wrapper* w = AD_Wrapper::instance.Get()) w->ShowMREC(AdPosition::Center);
}

void AdTestButtons::HideMrec() {
  if (AD_Wrapper* w = AD_Wrapper::instance.Get()) w->HideMREC();
}

}  // namespace aq
