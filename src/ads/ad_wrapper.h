#pragma once
// The ad facade: the one object through which screens ask for ads. It starts the ad SDK
// two seconds after it is created, preloads an interstitial and a rewarded video, runs
// the app-open ad and the top banner after it, and passes each show request on to the
// SDK's controller only when its gates (network, remote switches, stored "RemoveAds",
// low-end rule) let it through.
#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"
#include "platform/packages/ads/ad_types.h"
#include "platform/ui/ui_components.h"

namespace aq {

class AD_Wrapper : public Behaviour {
  AQ_COMPONENT(AD_Wrapper)
  using Action = std::function<void()>;

  /// The first facade created; empty when there is none (its callers then skip the request).
  static SingleInstance<AD_Wrapper> instance;

  /// True once the SDK has reported that its initialisation finished.
  bool adsInitialized = false;
  /// Low-end rule: banners and the app-open ad are refused and only every third
  /// interstitial is shown. Cleared when the SDK has initialised.
  bool isLowEndDevice = false;
  /// An app-open ad is loaded and shown once the SDK is initialised.
  bool showAppOpen = false;
  /// A top banner is requested when the app-open ad closes.
  bool showBanner = false;
  /// Status messages go to statusText.
  bool isTestMode = false;
  Ref<Text> statusText;

  void Awake() override;
  void OnDestroy() override;

  void ShowInterstitial();
  void ShowBanner(AdPosition position, AdSize size);
  void ShowAppOpen();
  /// actionOnCompleted runs once, when the rewarded video has been watched to the end.
  void ShowRewarded(Action actionOnCompleted);
  /// actionOnCompleted runs once, when the rewarded interstitial has been watched to the end.
  void ShowRewardedInterstitial(Action actionOnCompleted);
  void ShowMREC(AdPosition position);
  void HideBanner();
  void HideMREC();
  /// In test mode, shows status in statusText.
  void ShowStatus(std::string status);
  void SetDeviceSettings();

  void InitializeADS();
  void OnAdsInitialized();
  void OnAppopenClosed();
  void Interstitial_LowEnd();

  /// Interstitial requests that passed the gates since this facade was created.
  [[nodiscard]] int InterstitialCallCount() const { return interstitialCallCount; }

 private:
  // Scene data names a completion as a binding (target, component, method).
  void ShowRewardedCall(ButtonBinding actionOnCompleted);
  void ShowRewardedInterstitialCall(ButtonBinding actionOnCompleted);

  int interstitialCallCount = 0;
};

}  // namespace aq
