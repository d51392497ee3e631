#include "ads/kestrel_ads_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "progress/stored_keys.h"

namespace aq {

namespace {
// The screens that take a reward are front-end classes, reached by their registered
// names so the ad layer does not depend on them; without a live one nothing happens.
void CallOnLive(std::string_view type, std::string_view method) {
  const TypeInfo* info = TypeRegistry::Find(type);
  World* world = World::CurrentOrNull();
  if (!info || !world) return;
  if (auto* target = dynamic_cast<Behaviour*>(world->FindObjectOfType(*info))) (void)target->CallMethod(method);
}
}  // namespace

SingleInstance<KestrelAdsManager> KestrelAdsManager::_instance;

AQ_DEFINE_TYPE(KestrelAdsManager, Behaviour)
void KestrelAdsManager::Reflect(TypeBuilder<KestrelAdsManager>& t) {
  t.StaticField("_instance", &KestrelAdsManager::_instance)
      .Field("currentRewardType", &KestrelAdsManager::currentRewardType)
      .Method("ShowRewardedVideo", &KestrelAdsManager::ShowRewardedVideo)
      .Method("VideoRewardSuccess", &KestrelAdsManager::VideoRewardSuccess)
      .Method("ShowInterstitialAds", &KestrelAdsManager::ShowInterstitialAds)
      .Method("KestrelInterstitialAd", &KestrelAdsManager::KestrelInterstitialAd)
      .Method("ShowBannerTop", &KestrelAdsManager::ShowBannerTop)
      .Method("ShowRewardedAd", &KestrelAdsManager::ShowRewardedAd);
}

KestrelAdsManager* KestrelAdsManager::Instance() {
  return _instance.GetOrFind();
}

void KestrelAdsManager::SetInstance(KestrelAdsManager* value) { _instance.Set(value); }

void KestrelAdsManager::Awake() {
  if (_instance.Register(this)) DontDestroyOnLoad(gameObject());
  Services::Get().GetScreen().SetNeverSleep(true);
}

void KestrelAdsManager::Start() {
  if (_instance.Get() == this) Invoke("ShowBannerTop", 0.1f);
}

void KestrelAdsManager::OnDestroy() {
  _instance.Unregister(this);
}

void KestrelAdsManager::ShowRewardedVideo(RewardType type) { currentRewardType = type; }

void KestrelAdsManager::VideoRewardSuccess() {
  Log("VideoRewardSuccess here");
  switch (currentRewardType) {
    case RewardType::Coins:
      keys::Add(keys::TotalCoins, 500);
      CallOnLive("MainMenuHandler", "UpdateCoins");
      break;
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
