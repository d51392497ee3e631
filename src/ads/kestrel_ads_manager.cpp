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
// The screens that take a reward are front-end classes, reached by their registered
// names so the ad layer does not depend on them; without a live one nothing happens.
void CallOnLive(std::string_view type, std::string_view method) {
  const TypeInfo* info = TypeRegistry::Find(type);
  World* world = World::CurrentOrNull();
  if (!info || !world) return;
  if (auto* target = dynamic_cast<Behaviour*>(world->FindObjectOfType(*info))) (void)target->CallMethod(method);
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
  if (found && found->duplicate_) found = nullptr;
  _instance = found;
  return found;
}

void KestrelAdsManager::SetInstance(KestrelAdsManager* value) { _instance = value; }

void KestrelAdsManager::Awake() {
  KestrelAdsManager* live = _instance.Get();
  if (live && live != this) {
    duplicate_ = true;
    Destroy(gameObject());
  } else {
    DontDestroyOnLoad(gameObject());
    _instance = this;
  }
  Services::Get().GetScreen().SetNeverSleep(true);
}

void KestrelAdsManager::Start() {
  if (!duplicate_) Invoke("ShowBannerTop", 0.1f);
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
      CallOnLive("MainMenuHandler", "UpdateCoins");
      break;
    }
    case RewardType::Unlock: CallOnLive("BoatSelectionPageHandler", "WatchVideo"); break;
    // The level HUD and the gorilla grant these; until those screens exist there is no
    // live target, so nothing is granted and the request is consumed.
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
