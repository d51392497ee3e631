/*
 * Keeps the ad switches that AD_Wrapper reads before it passes on a request. Start subscribes to
 * the RemoteConfigClient and then fetches; each response runs ApplyConfig, which parses the
 * ADS_ANDROID text into an AdSettings and copies it to the public flags. The text is taken from
 * the client's current configuration, not from the response passed in. Parsing finishes before any
 * flag changes, so the switches are replaced together or not at all.
 */
#include "ads/remote_config_handler.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace aq {

SingleInstance<RemoteConfigHandler> RemoteConfigHandler::Instance;

AQ_DEFINE_TYPE(RemoteConfigHandler::AdSettings, void)
void RemoteConfigHandler::AdSettings::Reflect(TypeBuilder<AdSettings>& t) {
  // These names are the JSON keys, and two differ in case from the handler's own fields: MrecAd
  // fills MRECAd and AppopenAd fills AppOpenAd.
  t.Field("RemoveAds", &AdSettings::RemoveAds)
      .Field("BannerAd", &AdSettings::BannerAd)
      .Field("InterstitialAd", &AdSettings::InterstitialAd)
      .Field("RewardedAd", &AdSettings::RewardedAd)
      .Field("RewardedInterstitialAd", &AdSettings::RewardedInterstitialAd)
      .Field("MrecAd", &AdSettings::MrecAd)
      .Field("AppopenAd", &AdSettings::AppopenAd);
}

// Returns nothing when the text fails to parse, exceeds the limits or is not an object. The reason
// is written only if error is not null, and error is left untouched on success.
std::optional<RemoteConfigHandler::AdSettings> RemoteConfigHandler::AdSettings::FromJson(std::string_view text,
                                                                                        std::string* error) {
  std::string why;
  auto v = ParseJson(text, &why, JsonLimits{kMaxBytes, kMaxDepth});
  if (!v) {
    if (error) *error = why;
    return std::nullopt;
  }
  if (!v->IsObject()) {
    if (error) *error = std::string("found ") + Value::KindName(v->kind()) + ", not an object";
    return std::nullopt;
  }
  // A key that is missing or holds something other than a boolean reads as false, without an
  // error. For example, {"BannerAd": true, "RewardedAd": 1} turns on BannerAd alone.
  auto flag = [&](const char* key) {
    const Value* m = v->Find(key);
    return m && m->IsBool() && m->AsBool();
  };
  AdSettings s;
  s.RemoveAds = flag("RemoveAds");
  s.BannerAd = flag("BannerAd");
  s.InterstitialAd = flag("InterstitialAd");
  s.RewardedAd = flag("RewardedAd");
  s.RewardedInterstitialAd = flag("RewardedInterstitialAd");
  s.MrecAd = flag("MrecAd");
  s.AppopenAd = flag("AppopenAd");
  return s;
}

AQ_DEFINE_TYPE(RemoteConfigHandler, Behaviour)
void RemoteConfigHandler::Reflect(TypeBuilder<RemoteConfigHandler>& t) {
  t.StaticField("Instance", &RemoteConfigHandler::Instance)
      .Field("BannerAd", &RemoteConfigHandler::BannerAd)
      .Field("InterstitialAd", &RemoteConfigHandler::InterstitialAd)
      .Field("RewardedAd", &RemoteConfigHandler::RewardedAd)
      .Field("RewardedInterstitialAd", &RemoteConfigHandler::RewardedInterstitialAd)
      .Field("AppOpenAd", &RemoteConfigHandler::AppOpenAd)
      .Field("MRECAd", &RemoteConfigHandler::MRECAd)
      .Field("RemoveAds", &RemoteConfigHandler::RemoveAds)
      .Field("isTestMode", &RemoteConfigHandler::isTestMode)
      .Field("isInitialized", &RemoteConfigHandler::isInitialized)
      .Method("CanShowBannerAd", &RemoteConfigHandler::CanShowBannerAd)
      .Method("CanShowInterstitialAd", &RemoteConfigHandler::CanShowInterstitialAd)
      .Method("CanShowRewardedAd", &RemoteConfigHandler::CanShowRewardedAd)
      .Method("CanShowRewardedInterstitialAd", &RemoteConfigHandler::CanShowRewardedInterstitialAd)
      .Method("CanShowMRECAd", &RemoteConfigHandler::CanShowMRECAd)
      .Method("CanShowAppOpenAd", &RemoteConfigHandler::CanShowAppOpenAd)
      .Method("InitilizeAndFetch", &RemoteConfigHandler::InitilizeAndFetch)
      .Method("FetchConfiguration", &RemoteConfigHandler::FetchConfiguration)
      .Method("ApplyConfig", &RemoteConfigHandler::ApplyConfig);
}

void RemoteConfigHandler::Awake() {
  (void)Instance.Register(this);
}

void RemoteConfigHandler::Start() {
  // A copy that did not get the slot neither subscribes nor fetches.
  if (Instance.Get() == this) InitilizeAndFetch();
}

void RemoteConfigHandler::OnDestroy() {
  // The client may already be gone at shutdown, so it is looked up again; the handle is cleared
  // either way.
  if (subscription_)
    if (RemoteConfigClient* client = RemoteConfigClient::Current()) client->Unsubscribe(*subscription_);
  subscription_.reset();
  Instance.Unregister(this);
}

bool RemoteConfigHandler::LoadKeyValue(bool defaultVal, std::string keyName) const {
  const RemoteConfigClient* client = RemoteConfigClient::Current();
  // The key is tested first so that defaultVal applies only when there is no client or no such
  // key; for a key that is present, the fallback is false.
  if (!client || !client->Config().HasKey(keyName)) return defaultVal;
  return client->Config().GetBool(keyName, false);
}

void RemoteConfigHandler::InitilizeAndFetch() {
  RemoteConfigClient* client = RemoteConfigClient::Current();
  if (!client) return;
  // Subscribing once keeps a repeated call from applying each response twice; such a call only
  // fetches again. The subscription comes before the fetch so that its response finds a listener.
  if (!subscription_) {
    // The client can outlive this handler, so the callback checks a Ref rather than using this.
    Ref<RemoteConfigHandler> self(this);
    subscription_ = client->Subscribe([self](const ConfigResponse& r) {
      if (RemoteConfigHandler* h = self.Get()) h->ApplyConfig(r);
    });
  }
  FetchConfiguration();
}

void RemoteConfigHandler::FetchConfiguration() {
  if (RemoteConfigClient* client = RemoteConfigClient::Current()) client->FetchConfigs(UserAttributes{}, AppAttributes{});
}

void RemoteConfigHandler::ApplyConfig(ConfigResponse) {
  // In test mode the flags keep the values they were given, and only isInitialized changes.
  if (!isTestMode) {
    const RemoteConfigClient* client = RemoteConfigClient::Current();
    // With no client the text is an empty object, which parses well and turns every switch off,
    // RemoveAds included. Text that cannot be parsed leaves the switches alone instead.
    std::string text = client ? client->Config().GetJson("ADS_ANDROID", "{}") : std::string("{}");
    // One log line, whatever line breaks the stored text has, saying what the text is.
    std::string line = text;
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    Log("Remote ad switches (ADS_ANDROID): " + line);
    std::string error;
    if (auto s = AdSettings::FromJson(text, &error)) {
      RemoveAds = s->RemoveAds;
      BannerAd = s->BannerAd;
      InterstitialAd = s->InterstitialAd;
      RewardedAd = s->RewardedAd;
      RewardedInterstitialAd = s->RewardedInterstitialAd;
      MRECAd = s->MrecAd;
      AppOpenAd = s->AppopenAd;
    } else {
      LogError("RemoteConfigHandler: ADS_ANDROID is not a JSON object of ad switches (" + error +
               "); the switches stay as they were");
    }
  }
  // Set even in test mode or after refused text, so it means that a response was handled, not that
  // the switches were updated.
  isInitialized = true;
}

}  // namespace aq
