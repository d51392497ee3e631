/*
 * Decides whether an ad request may reach AdController. Awake claims the single slot and schedules
 * InitializeADS, whose callback runs OnAdsInitialized to start the app-open ad and the preloads.
 * The show methods first test the network and the switches held by RemoteConfigHandler, and a
 * refused request returns without telling the caller. The hide methods have no gates, so an ad can
 * be taken down whatever the switches say.
 */
#include "ads/ad_wrapper.h"

#include <limits>

#include "ads/binding_action.h"
#include "ads/remote_config_handler.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/packages/ads/ad_controller.h"
#include "platform/services/services.h"
#include "progress/stored_keys.h"

namespace aq {

namespace {

bool Reachable() { return Services::Get().GetNetwork().IsReachable(); }

// Runs the caller's action, when there is one; the controller calls it once per reward.
AdController::Action RewardAction(AD_Wrapper::Action actionOnCompleted) {
  // Calling an empty std::function throws, so the test lets a caller pass no action at all.
  return [action = std::move(actionOnCompleted)] {
    if (action) action();
  };
}

}  // namespace

SingleInstance<AD_Wrapper> AD_Wrapper::instance;

AQ_DEFINE_TYPE(AD_Wrapper, Behaviour)
void AD_Wrapper::Reflect(TypeBuilder<AD_Wrapper>& t) {
  // The two rewarded names lead to the Call variants, which take a ButtonBinding, because scene
  // data cannot hold a std::function.
  t.StaticField("instance", &AD_Wrapper::instance)
      .Field("adsInitialized", &AD_Wrapper::adsInitialized)
      .Field("isLowEndDevice", &AD_Wrapper::isLowEndDevice)
      .Field("showAppOpen", &AD_Wrapper::showAppOpen)
      .Field("showBanner", &AD_Wrapper::showBanner)
      .Field("interstitialCallCount", &AD_Wrapper::interstitialCallCount)
      .Field("isTestMode", &AD_Wrapper::isTestMode)
      .Field("statusText", &AD_Wrapper::statusText)
      .Method("ShowInterstitial", &AD_Wrapper::ShowInterstitial)
      .Method("ShowAppOpen", &AD_Wrapper::ShowAppOpen)
      .Method("ShowRewarded", &AD_Wrapper::ShowRewardedCall)
      .Method("ShowRewardedInterstitial", &AD_Wrapper::ShowRewardedInterstitialCall)
      .Method("ShowMREC", &AD_Wrapper::ShowMREC)
      .Method("HideBanner", &AD_Wrapper::HideBanner)
      .Method("HideMREC", &AD_Wrapper::HideMREC)
      .Method("ShowStatus", &AD_Wrapper::ShowStatus)
      .Method("SetDeviceSettings", &AD_Wrapper::SetDeviceSettings)
      .Method("InitializeADS", &AD_Wrapper::InitializeADS)
      .Method("OnAdsInitialized", &AD_Wrapper::OnAdsInitialized)
      .Method("OnAppopenClosed", &AD_Wrapper::OnAppopenClosed)
      .Method("Interstitial_LowEnd", &AD_Wrapper::Interstitial_LowEnd);
}

void AD_Wrapper::Awake() {
  // One facade for the whole run: a later copy takes itself away and starts nothing.
  if (!instance.Register(this)) return;
  Invoke("InitializeADS", 2.0f);
}

void AD_Wrapper::OnDestroy() {
  instance.Unregister(this);
}

void AD_Wrapper::InitializeADS() {
  if (IsDying()) return;
  AdController* controller = AdController::Instance();
  if (!controller) return;
  // Initialisation may finish after this object has been destroyed, so the callback holds a Ref
  // and checks it instead of capturing this.
  Ref<AD_Wrapper> self(this);
  controller->Initialize([self] {
    if (AD_Wrapper* w = self.Get()) w->OnAdsInitialized();
  });
}

void AD_Wrapper::OnAdsInitialized() {
  adsInitialized = true;
  isLowEndDevice = false;
  // The controller raises every ad event on the main thread, so the actions below may
  // touch game state directly.
  AdController* controller = AdController::Instance();
  if (!controller) return;
  const RemoteConfigHandler* remote = RemoteConfigHandler::Instance.Get();
  // The switches are read as they stand at this moment; a configuration applied later does not
  // repeat this step. With no config handler, or with its RemoveAds set, neither the app-open ad
  // nor the banner that follows it is requested.
  const bool appOpenWanted = showAppOpen && remote && !remote->RemoveAds;
  // The app-open switch is tested here too: with every switch off no ad at all appears.
  // When the switch alone withdraws the app-open ad, the top banner that would have
  // followed it is requested at once instead, through its ordinary gates.
  if (appOpenWanted && remote->AppOpenAd) {
    Ref<AD_Wrapper> self(this);
    controller->RequestAndLoadAppOpenAd([self] {
      if (AD_Wrapper* w = self.Get()) w->OnAppopenClosed();
    });
  } else if (appOpenWanted) {
    OnAppopenClosed();
  }
  // Both preloads go out without testing the network or the switches; those gates apply later,
  // when ShowInterstitial or ShowRewarded is called.
  controller->RequestInterstitial();
  controller->RequestRewardedAd();
}

// Reached when the app-open ad closes, or directly from OnAdsInitialized when the app-open switch
// is off. ShowBanner still applies its own gates, so showBanner alone does not guarantee a banner.
void AD_Wrapper::OnAppopenClosed() {
  if (showBanner) ShowBanner(AdPosition::Top, AdSize::Banner);
}

// A request counts once it has passed the gates, before the low-end rule decides, so the count
// includes interstitials that rule then skips.
void AD_Wrapper::ShowInterstitial() {
  if (!Reachable()) return;
  const RemoteConfigHandler* remote = RemoteConfigHandler::Instance.Get();
  if (!remote || !remote->InterstitialAd || remote->RemoveAds) return;
  // Stops at the largest int, since overflowing a signed integer is undefined behaviour.
  if (interstitialCallCount < std::numeric_limits<int>::max()) ++interstitialCallCount;
  Log("Interstitial Call Count: " + std::to_string(interstitialCallCount));
  if (isLowEndDevice) {
    Interstitial_LowEnd();
    return;
  }
  if (AdController* controller = AdController::Instance()) controller->ShowInterstitial();
}

void AD_Wrapper::Interstitial_LowEnd() {
  // The caller has already raised the counter for this request, so calls 1 and 2 are skipped, 3 is
  // shown, 4 and 5 are skipped and 6 is shown.
  if (interstitialCallCount % 3 != 0) {
    Log("Skipped Interstitial");
    return;
  }
  if (AdController* controller = AdController::Instance()) controller->ShowInterstitial();
}

void AD_Wrapper::ShowBanner(AdPosition position, AdSize size) {
  if (!Reachable()) return;
  const RemoteConfigHandler* remote = RemoteConfigHandler::Instance.Get();
  if (!remote || !remote->BannerAd) return;
  // This is the RemoveAds value kept in the player's stored keys, separate from the remote switch
  // of the same name, which this method does not consult.
  if (keys::Get(keys::RemoveAds) == 1) return;
  if (isLowEndDevice) return;
  if (AdController* controller = AdController::Instance()) controller->RequestBanner(position, size);
}

void AD_Wrapper::ShowAppOpen() {
  if (!Reachable()) return;
  const RemoteConfigHandler* remote = RemoteConfigHandler::Instance.Get();
  if (!remote || !remote->AppOpenAd || remote->RemoveAds) return;
  if (isLowEndDevice) return;
  if (AdController* controller = AdController::Instance()) controller->ShowAppOpenAd();
}

// A refused request drops the action without running it and reports nothing back, so callers must
// not depend on the completion arriving.
void AD_Wrapper::ShowRewarded(Action actionOnCompleted) {
  if (!Reachable()) return;
  const RemoteConfigHandler* remote = RemoteConfigHandler::Instance.Get();
  if (!remote || !remote->RewardedAd || remote->RemoveAds) return;
  if (AdController* controller = AdController::Instance())
    controller->ShowRewardedAd(RewardAction(std::move(actionOnCompleted)));
}

void AD_Wrapper::ShowRewardedInterstitial(Action actionOnCompleted) {
  if (!Reachable()) return;
  const RemoteConfigHandler* remote = RemoteConfigHandler::Instance.Get();
  if (!remote || !remote->RewardedInterstitialAd) return;
  if (AdController* controller = AdController::Instance())
    controller->ShowRewardedInterstitial(RewardAction(std::move(actionOnCompleted)));
}

// The entry for scene data. The binding's target and method are resolved when the reward arrives,
// not here, so a target destroyed in the meantime is skipped.
void AD_Wrapper::ShowRewardedCall(ButtonBinding actionOnCompleted) {
  ShowRewarded(MakeBindingAction(std::move(actionOnCompleted)));
}

void AD_Wrapper::ShowRewardedInterstitialCall(ButtonBinding actionOnCompleted) {
  ShowRewardedInterstitial(MakeBindingAction(std::move(actionOnCompleted)));
}

// The low-end rule is not applied here, unlike in ShowBanner; only the network and the MREC switch
// decide.
void AD_Wrapper::ShowMREC(AdPosition position) {
  if (!Reachable()) return;
  const RemoteConfigHandler* remote = RemoteConfigHandler::Instance.Get();
  if (!remote || !remote->MRECAd) return;
  if (AdController* controller = AdController::Instance()) controller->RequestMrec(position);
}

// Hiding destroys the banner rather than covering it, so showing it again means a new request
// through ShowBanner and all its gates.
void AD_Wrapper::HideBanner() {
  if (AdController* controller = AdController::Instance()) controller->DestroyBanner();
}

void AD_Wrapper::HideMREC() {
  if (AdController* controller = AdController::Instance()) controller->DestroyMrec();
}

// Outside test mode the message is dropped, so callers may report status without checking the mode
// first.
void AD_Wrapper::ShowStatus(std::string status) {
  if (!isTestMode) return;
  if (Text* t = statusText.Get()) t->SetText(std::move(status));
}

void AD_Wrapper::SetDeviceSettings() { isLowEndDevice = false; }

}  // namespace aq
