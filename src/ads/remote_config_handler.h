#pragma once
// The remote ad switches: once before its first frame the holder asks the remote
// configuration service for the configuration; on every completed fetch it reads the
// JSON text under "ADS_ANDROID" and copies its seven flags into the switch fields that
// the ad facade reads on every request.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"
#include "platform/packages/remote_config/remote_config_client.h"

namespace aq {

class RemoteConfigHandler : public Behaviour {
  AQ_COMPONENT(RemoteConfigHandler)
  /// The wire form of the "ADS_ANDROID" value; every flag reads false when absent or
  /// not a boolean.
  struct AdSettings {
    AQ_TYPE(AdSettings)
    bool RemoveAds = false;
    bool BannerAd = false;
    bool InterstitialAd = false;
    bool RewardedAd = false;
    bool RewardedInterstitialAd = false;
    bool MrecAd = false;
    bool AppopenAd = false;

    /// Largest text and deepest nesting read.
    static constexpr std::size_t kMaxBytes = 64 * 1024;
    static constexpr int kMaxDepth = 8;
    /// Reads the JSON text of an object; members that are no flag are ignored. nullopt
    /// with *error when the text is not a JSON object within the bounds. Never throws.
    [[nodiscard]] static std::optional<AdSettings> FromJson(std::string_view text, std::string* error);
  };

  /// The first switch holder created (empty when there is none).
  static SingleInstance<RemoteConfigHandler> Instance;
  /// Why a fetched configuration may not be used (its "ADS_ANDROID" is no switch
  /// object); empty when it may. Reads only its argument: runs on the fetch thread.
  [[nodiscard]] static std::string CheckAdSwitches(const Value& config);

  bool BannerAd = false;
  bool InterstitialAd = false;
  bool RewardedAd = false;
  bool RewardedInterstitialAd = false;
  bool AppOpenAd = false;
  bool MRECAd = false;
  /// Remote remove-ads: withdraws interstitials, the app-open ad and rewarded videos.
  bool RemoveAds = false;
  /// The fetched values are never applied; the switches keep their scene values.
  bool isTestMode = false;
  /// True once a fetch-completed notification has been handled.
  bool isInitialized = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  [[nodiscard]] bool CanShowBannerAd() const { return BannerAd; }
  [[nodiscard]] bool CanShowInterstitialAd() const { return InterstitialAd; }
  [[nodiscard]] bool CanShowRewardedAd() const { return RewardedAd; }
  [[nodiscard]] bool CanShowRewardedInterstitialAd() const { return RewardedInterstitialAd; }
  [[nodiscard]] bool CanShowMRECAd() const { return MRECAd; }
  [[nodiscard]] bool CanShowAppOpenAd() const { return AppOpenAd; }
  /// The boolean under keyName in the current configuration (false when it is no
  /// boolean) if the key exists there, else defaultVal.
  [[nodiscard]] bool LoadKeyValue(bool defaultVal, std::string keyName) const;

  /// Subscribes ApplyConfig to the service's notifications and starts a fetch.
  void InitilizeAndFetch();
  /// Starts a fetch with empty user and app attributes.
  void FetchConfiguration();
  /// Applies the current configuration's "ADS_ANDROID" value (unless in test mode).
  void ApplyConfig(ConfigResponse response);

 private:
  std::optional<RemoteConfigClient::SubscriptionId> subscription_;
};

}  // namespace aq
