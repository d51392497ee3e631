/*
 * Holds one pending reward type and pays it out on delivery. ShowRewardedVideo stores the type;
 * VideoRewardSuccess reads it, grants the reward and resets it to None. Coins go straight to the
 * stored keys, while the other rewards act on live screen objects that RewardTarget finds by type
 * name.
 */
#include "ads/kestrel_ads_manager.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "ads/reward_target.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/services.h"
#include "platform/ui/ui_components.h"
#include "progress/stored_keys.h"

namespace aq {

namespace {
// The reward's target screen is not live: nothing is granted (the pending type is still
// cleared), and one line says why.
void NotLive(std::string_view reward, std::string_view target) {
  Log(std::string(reward) + " reward not granted: no live " + std::string(target));
}

// The counter is written first, and the label and buttons change only if that write succeeds, so
// the screen does not show a count that was not set.
void GrantSpecialPower(const RewardTarget& gorilla) {
  const std::optional<Value> counter = gorilla.Get("SpecialEffectsCounter");
  // A counter that is missing or not a number counts as 0, so the grant then leaves 2.
  const std::int64_t now = counter && counter->IsNumber() ? counter->AsInt() : 0;
  // The sum is made in 64 bits and clamped before the cast: a counter of 2147483647 would reach
  // 2147483649 and is held at 2147483647.
  const int next = static_cast<int>(std::clamp<std::int64_t>(now + 2, INT32_MIN, INT32_MAX));
  if (!gorilla.Set("SpecialEffectsCounter", next)) return;
  if (GameObject* label = gorilla.ObjectAt("GorillaSpecialEffectCount"))
    if (Text* text = label->GetComponent<Text>()) text->text = std::to_string(next);
  if (GameObject* special = gorilla.ObjectAt("Attack3")) special->SetActive(true);
  if (GameObject* video = gorilla.ObjectAt("AttackVideowatch")) video->SetActive(false);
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
  // Only the copy that wins the slot is kept across scene loads; the keep-awake setting below is
  // applied by whichever copy wakes.
  if (_instance.Register(this)) DontDestroyOnLoad(gameObject());
  Services::Get().GetScreen().SetNeverSleep(true);
}

void KestrelAdsManager::Start() {
  if (_instance.Get() == this) Invoke("ShowBannerTop", 0.1f);
}

void KestrelAdsManager::OnDestroy() {
  _instance.Unregister(this);
}

// Only records the type; no ad is requested here, so the caller must arrange the video and its
// delivery.
void KestrelAdsManager::ShowRewardedVideo(RewardType type) { currentRewardType = type; }

void KestrelAdsManager::VideoRewardSuccess() {
  Log("VideoRewardSuccess here");
  switch (currentRewardType) {
    case RewardType::Coins:
      // The coins are stored before the menu is called and that call's result is ignored, so they
      // count even when no menu is live.
      keys::Add(keys::TotalCoins, 500);
      (void)RewardTarget::Find("MainMenuHandler").Call("UpdateCoins");
      break;
    case RewardType::Unlock:
      if (const RewardTarget store = RewardTarget::Find("BoatSelectionPageHandler"); store.IsLive()) (void)store.Call("WatchVideo");
      else NotLive("Unlock", "store page");
      break;
    case RewardType::WatchForTime:
      // Sets the value rather than adding to it: 45 becomes 60, not 105. The health reward below
      // works the same way, with 100.
      if (const RewardTarget hud = RewardTarget::Find("InGameUIManager"); hud.IsLive()) (void)hud.Set("TimeValue", 60.0f);
      else NotLive("WatchForTime", "level HUD");
      break;
    case RewardType::WatchForHealth:
      if (const RewardTarget gorilla = RewardTarget::Find("PlayerManager"); gorilla.IsLive()) (void)gorilla.Set("gorillaPower", 100.0f);
      else NotLive("WatchForHealth", "gorilla");
      break;
    case RewardType::WatchForSpecialPower:
      if (const RewardTarget gorilla = RewardTarget::Find("PlayerManager"); gorilla.IsLive()) GrantSpecialPower(gorilla);
      else NotLive("WatchForSpecialPower", "gorilla");
      break;
    case RewardType::None:
    default: break;
  }
  // Cleared after every case, so a repeated delivery pays nothing: two calls after one Coins
  // request add 500, not 1000.
  currentRewardType = RewardType::None;
}

// The facade owns banners and interstitials; these are kept for the callers that still
// name them.
void KestrelAdsManager::ShowInterstitialAds() {}
void KestrelAdsManager::KestrelInterstitialAd() {}
void KestrelAdsManager::ShowBannerTop() {}
void KestrelAdsManager::ShowRewardedAd() {}

}  // namespace aq
