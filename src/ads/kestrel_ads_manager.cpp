#include "ads/kestrel_ads_manager.h"

#include <cstdint>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"

namespace aq {

namespace {
// Coin counts are 32-bit: they stop at the limit instead of wrapping.
int SaturatingAdd(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}
}  // namespace

Ref<KestrelAdsManager> KestrelAdsManager::_instance;

AQ_DEFINE_TYPE(KestrelAdsManager, Behaviour)
void KestrelAdsManager::Reflect(TypeBuilder<KestrelAdsManager>& t) {
  // _instance is reached as @KestrelAdsManager (a self reference cannot be in the table).
  t.Field("currentRewardType", &KestrelAdsManager::currentRewardType)
      .Method("ShowRewardedVideo", &KestrelAdsManager::ShowRewardedVideo)
      .Method("VideoRewardSuccess", &KestrelAdsManager::VideoRewardSuccess)
      .Method("ShowInterstitialAds", &KestrelAdsManager::ShowInterstitialAds)
      .Method("KestrelInterstitialAd", &KestrelAdsManager::KestrelInterstitialAd)
      .Method("ShowBannerTop", &KestrelAdsManager::ShowBannerTop)
      .Method("ShowRewardedAd", &KestrelAdsManager::ShowRewardedAd);
}

KestrelAdsManager* KestrelAdsManager::Instance() {
  if (KestrelAdsManager* m = _instance.Get()) return m;
  World* world = World::CurrentOrNull();
  KestrelAdsManager* found = world ? world->FindObjectOfType<KestrelAdsManager>() : nullptr;
  _instance = found;
  return found;
}

void KestrelAdsManager::SetInstance(KestrelAdsManager* value) { _instance = value; }

void KestrelAdsManager::Awake() {
  KestrelAdsManager* live = _instance.Get();
  if (live && live != this) {
    Destroy(gameObject());  // dying: it never starts and no finder returns it
  } else {
    DontDestroyOnLoad(gameObject());
    _instance = this;
  }
  Services::Get().GetScreen().SetNeverSleep(true);
}

void KestrelAdsManager::Start() {
  Invoke("ShowBannerTop", 0.1f);
}

void KestrelAdsManager::OnDestroy() {
  if (_instance.Get() == this) _instance.Reset();
}

void KestrelAdsManager::ShowRewardedVideo(RewardType type) { currentRewardType = type; }

void KestrelAdsManager::VideoRewardSuccess() {
  Log("VideoRewardSuccess here");
  switch (currentRewardType) {
    case RewardType::Coins: {
      Store& store = ActiveStore();
      store.SetInt("TotalCoins", SaturatingAdd(store.GetInt("TotalCoins", 0), 500));
      break;
    }
    // The store page, the level HUD and the gorilla grant these; until those screens
    // exist there is no live target, so nothing is granted and the request is consumed.
    case RewardType::Unlock:
    case RewardType::WatchForTime:
    case RewardType::WatchForHealth:
    case RewardType::WatchForSpecialPower:
    case RewardType::None:
    default: break;
  }
  currentRewardType = RewardType::None;
}

// The facade owns banners and interstitials; these are kept for the callers that still
// name them.
void KestrelAdsManager::ShowInterstitialAds() {}
void KestrelAdsManager::KestrelInterstitialAd() {}
void KestrelAdsManager::ShowBannerTop() {}
void KestrelAdsManager::ShowRewardedAd() {}

}  // namespace aq
