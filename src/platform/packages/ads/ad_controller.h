#pragma once
// The ad SDK's controller component: one live instance initialises the ad network, loads
// and shows interstitials, rewarded videos, rewarded interstitials, app-open ads, banners
// and medium rectangles (MREC), and raises the completion, reward and close actions.
// Every action runs on the main thread, from this component's Update or from the call
// that caused it. Behind it stands the simulated network (simulated_ad_network.h); the
// ads on screen are drawn as marked test ads by AdViewCanvas. Settings (application id,
// ad unit ids, network behaviour) come from assets/config/ads.json.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/packages/ads/ad_view.h"
#include "platform/packages/ads/ad_view_canvas.h"
#include "platform/packages/ads/simulated_ad_network.h"

namespace aq {

class AdController : public Behaviour {
  AQ_COMPONENT(AdController)
  using Action = std::function<void()>;

  /// Settings file, relative to the asset folder.
  std::string settingsFile = "config/ads.json";

  /// The live controller: the registered one, else the first live one found; nullptr
  /// when there is none.
  [[nodiscard]] static AdController* Instance();
  /// True while a full-screen ad covers the game; the input system is blocked meanwhile.
  [[nodiscard]] static bool FullScreenAdShown();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Starts initialising the network; onInitialized runs once when that has finished
  /// (on the next frame when it already has).
  void Initialize(Action onInitialized);
  [[nodiscard]] bool IsInitialized() const;

  /// Loads an app-open ad and shows it as soon as it has loaded. onClosed runs whenever an
  /// app-open ad closes or fails to show; nothing runs when the load fails.
  void RequestAndLoadAppOpenAd(Action onClosed);
  /// Shows the loaded app-open ad if there is one that has not expired; otherwise nothing.
  void ShowAppOpenAd();
  /// Loads an interstitial unless one is loading or ready.
  void RequestInterstitial();
  /// Shows the ready interstitial; when none is ready, shows nothing and starts a load.
  void ShowInterstitial();
  /// Loads a rewarded video unless one is loading or ready.
  void RequestRewardedAd();
  /// Shows the ready rewarded video; onRewarded runs once when it is watched to the end,
  /// never when it is left early. None ready: an error line and a load.
  void ShowRewardedAd(Action onRewarded);
  /// Loads a rewarded interstitial unless one is loading or ready.
  void RequestRewardedInterstitial();
  /// Shows the ready rewarded interstitial (onRewarded as above) and loads the next one
  /// when it closes. None ready: a status line only.
  void ShowRewardedInterstitial(Action onRewarded);
  /// Destroys any banner, then loads a new one and shows it at position once loaded.
  void RequestBanner(AdPosition position, AdSize size);
  /// Removes the banner (also one still loading).
  void DestroyBanner();
  /// Destroys any medium rectangle, then loads one and shows it at position once loaded.
  void RequestMrec(AdPosition position);
  void DestroyMrec();

  /// The user leaves the shown full-screen ad now: it closes without a reward.
  void CloseAd();
  /// The user watches the shown full-screen ad to its end now: reward (if any), then close.
  void FinishAd();

  [[nodiscard]] bool IsReady(AdFormat format) const;
  /// A full-screen ad of the format, or the banner / MREC, is on screen.
  [[nodiscard]] bool IsShowing(AdFormat format) const;
  /// Times an ad of the format went on screen since this controller started.
  [[nodiscard]] int ShownCount(AdFormat format) const;
  /// Times a reward action of the format was run.
  [[nodiscard]] int RewardCount(AdFormat format) const;
  /// The ads on screen with their rectangles, as of the last frame.
  [[nodiscard]] const std::vector<AdView>& Views() const { return views_; }
  [[nodiscard]] const std::string& AppId() const;
  /// The network behind the controller (scripts tune its rates); nullptr before Awake.
  [[nodiscard]] SimulatedAdNetwork* Network() { return network_.get(); }

 private:
  void Dispatch();
  void Handle(const SimulatedAdNetwork::Event& e);
  void SyncViews();
  void RunAppOpenClosed();
  void BlockInput(bool block);

  static Ref<AdController> instance_;
  bool dispatching_ = false;
  bool blockingInput_ = false;
  std::unique_ptr<SimulatedAdNetwork> network_;
  std::vector<Action> initActions_;
  Action appOpenClosed_;
  bool appOpenAutoShow_ = false;
  std::array<Action, kAdFormatCount> rewardActions_;
  std::array<int, kAdFormatCount> rewards_{};
  AdPosition bannerPosition_ = AdPosition::Top;
  AdSize bannerSize_ = AdSize::Banner;
  AdPosition mrecPosition_ = AdPosition::Center;
  AdViewCanvas canvas_;
  std::vector<AdView> views_;
};

}  // namespace aq
