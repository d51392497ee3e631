#pragma once
// An engine over a test asset folder with fast ad settings, a remote configuration file
// of the test's choosing and the network reachable: the facade, the switch holder, the
// controller and the reward manager on one "AdServices" object of the scene.
#include <filesystem>
#include <fstream>
#include <string>

#include "ads/ad_wrapper.h"
#include "ads/kestrel_ads_manager.h"
#include "ads/remote_config_handler.h"
#include "platform/packages/ads/ad_controller.h"
#include "platform/services/recording_links.h"
#include "platform/services/services.h"
#include "support/engine_fixture.h"

namespace aq::test {

inline constexpr const char* kAllAdsOn =
    R"({"ADS_ANDROID": {"RemoveAds": false, "BannerAd": true, "InterstitialAd": true, "RewardedAd": true,
        "RewardedInterstitialAd": true, "MrecAd": true, "AppopenAd": true}})";

class AdsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::create_directories(assetDir_ / "config");
    // A config folder without the input keys would be a damaged install.
    std::filesystem::copy_file(std::filesystem::path(AQ_ASSET_DIR) / "config" / "input.json",
                               assetDir_ / "config" / "input.json");
    WriteAdsSettings("");
    WriteRemote(kAllAdsOn);
  }

  // Init 0.1 s, loads 0.2 s, every full-screen ad 1 s.
  void WriteAdsSettings(const std::string& simulationExtra) {
    const std::string p(AdNetworkSettings::PlatformKey());
    std::string units;
    for (const char* f : {"interstitial", "rewarded", "rewarded-interstitial", "app-open", "banner", "mrec"})
      units += std::string(units.empty() ? "" : ",") + "\"" + f + "\": {\"" + p + "\": \"test-" + f + "\"}";
    std::ofstream(assetDir_ / "config" / "ads.json")
        << R"({"appId": {")" << p << R"(": "test-app"}, "adUnits": {)" << units
        << R"(}, "simulation": {"initSeconds": 0.1, "loadSeconds": 0.2, "showSeconds": {"interstitial": 1,
           "rewarded": 1, "rewarded-interstitial": 1, "app-open": 1})" << simulationExtra << "}}";
  }
  void WriteRemote(const std::string& json) { std::ofstream(assetDir_ / "config" / "remote.json") << json; }

  /// The services object with extra component fields for the facade and the holder.
  static std::string ServicesObject(const std::string& wrapperFields = "", const std::string& holderFields = "",
                              const std::string& name = "AdServices") {
    auto comma = [](const std::string& f) { return f.empty() ? f : ", " + f; };
    return R"({"name": ")" + name + R"(", "components": [{"type": "AdController"},
      {"type": "RemoteConfigHandler")" + comma(holderFields) + R"(},
      {"type": "AD_Wrapper")" + comma(wrapperFields) + R"(},
      {"type": "KestrelAdsManager"}]})";
  }

  /// Starts the scene "S" of these objects (a JSON array) with the network reachable.
  void Start(const std::string& objectsJson) {
    engine_.reset();
    WriteScene("S", objectsJson);
    StartEngine();
    Services::Get().GetNetwork().SetOverride(true);
    links_ = &static_cast<RecordingLinks&>(Services::Get().SetLinks(std::make_unique<RecordingLinks>()));
    ASSERT_TRUE(engine().Start("S"));
  }

  /// Runs past the facade's start-up: 2 s, initialisation, and the first loads.
  void RunPastInit() { RunSeconds(2.5f); }

  static AD_Wrapper& Wrapper() { return *AD_Wrapper::instance.Get(); }
  static RemoteConfigHandler& Holder() { return *RemoteConfigHandler::Instance.Get(); }
  static AdController& Controller() { return *AdController::Instance(); }
  static void SetNetwork(bool on) { Services::Get().GetNetwork().SetOverride(on); }

  RecordingLinks* links_ = nullptr;
};

}  // namespace aq::test
