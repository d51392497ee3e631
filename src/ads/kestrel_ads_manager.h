#pragma once
// The reward manager: one object for the whole run that holds the pending reward type
// of the next rewarded video, records requests, and grants the reward on delivery. It
// also keeps the screen awake. A later copy (from a scene loaded again) removes itself.
#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"

namespace aq {

class KestrelAdsManager : public Behaviour {
  AQ_COMPONENT(KestrelAdsManager)
  /// What the next rewarded video watched to the end is worth (stored as a 32-bit int).
  enum class RewardType : std::int32_t {
    None = 0,
    Coins = 1,
    Unlock = 2,
    WatchForTime = 3,
    WatchForHealth = 4,
    WatchForSpecialPower = 5,
  };

  /// The registered manager; when empty, the first live manager found (then cached), or
  /// nullptr when there is none.
  [[nodiscard]] static KestrelAdsManager* Instance();
  static void SetInstance(KestrelAdsManager* value);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Records the pending reward type, replacing any earlier one not yet delivered.
  void ShowRewardedVideo(RewardType type);
  /// Delivery: grants the pending reward once and clears it.
  void VideoRewardSuccess();
  void ShowInterstitialAds();
  void KestrelInterstitialAd();
  void ShowBannerTop();
  void ShowRewardedAd();

  [[nodiscard]] RewardType CurrentRewardType() const { return currentRewardType; }

 private:
  // The slot behind Instance: the first manager created registers itself in it.
  static SingleInstance<KestrelAdsManager> _instance;
  RewardType currentRewardType = RewardType::None;
};

}  // namespace aq
