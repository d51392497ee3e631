/*
 * Runs the game's ads on a simulated network and shows them on its own canvas. Requests and shows
 * change the network's slots, which answer with queued events; Dispatch hands these to Handle,
 * which shows loaded ads, pays rewards and runs the stored actions, and SyncViews then redraws the
 * canvas and blocks or frees the input. Update does this each frame, and the show and close calls
 * do it at once. A single instance is kept, and network_ exists only after its Awake, which is why
 * methods test it first.
 */
#include "platform/packages/ads/ad_controller.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/packages/ads/ad_package_system.h"
#include "platform/input/input_system.h"
#include "platform/services/services.h"

namespace aq {

// Shared by Instance, Awake and OnDestroy; whichever controller it holds is the one that counts.
Ref<AdController> AdController::instance_;

AQ_DEFINE_TYPE(AdController, Behaviour)
void AdController::Reflect(TypeBuilder<AdController>& t) {
  t.Field("settingsFile", &AdController::settingsFile)
      .Method("ShowAppOpenAd", &AdController::ShowAppOpenAd)
      .Method("RequestInterstitial", &AdController::RequestInterstitial)
      .Method("ShowInterstitial", &AdController::ShowInterstitial)
      .Method("RequestRewardedAd", &AdController::RequestRewardedAd)
      .Method("RequestRewardedInterstitial", &AdController::RequestRewardedInterstitial)
      .Method("DestroyBanner", &AdController::DestroyBanner)
      .Method("RequestMrec", &AdController::RequestMrec)
      .Method("DestroyMrec", &AdController::DestroyMrec)
      .Method("CloseAd", &AdController::CloseAd)
      .Method("FinishAd", &AdController::FinishAd);
}

// Searches the world only when the cached controller is gone, then caches what it finds. Returns
// null when there is no world or no controller in it.
AdController* AdController::Instance() {
  if (AdController* c = instance_.Get()) return c;
  World* world = World::CurrentOrNull();
  AdController* found = world ? world->FindObjectOfType<AdController>() : nullptr;
  if (!found) return nullptr;
  instance_ = found;
  return found;
}

bool AdController::FullScreenAdShown() {
  AdController* c = Instance();
  return c && c->network_ && c->network_->FullScreenShowing().has_value();
}

void AdController::Awake() {
  // Instance may have cached this very object before it woke, so finding itself here is no reason
  // to leave.
  if (AdController* live = instance_.Get(); live && live != this) {
    // One controller for the whole run: a copy brought by a scene takes itself away.
    Destroy(gameObject());  // dying: it never starts and no finder returns it
    return;
  }
  instance_ = this;

  const AdPackageSettings package = AdPackageSystem::ForCurrentWorld();
  AdNetworkSettings settings;
  std::vector<std::string> errors;
  AdNetworkSettings::Load(package.assetDir / settingsFile, settings, errors);
  // Errors are only logged; the network still starts with whatever the settings hold after
  // loading.
  for (const std::string& e : errors) LogError("Ads settings: " + e);

  // Its own stream, seeded from the game's seed, so ad fills repeat run to run without
  // shifting the game's random numbers.
  const std::uint32_t seed = package.seed ^ 0x5eed0ad5u;
  // Reachability is passed as a function, so it can be asked again when the connection changes.
  network_ = std::make_unique<SimulatedAdNetwork>(std::move(settings), seed,
                                                  [] { return Services::Get().GetNetwork().IsReachable(); });
}

void AdController::OnDestroy() {
  if (instance_.Get() != this) return;  // a copy that took itself away owns nothing
  // The controller can go while an ad still covers the game, and the input would otherwise stay
  // blocked.
  BlockInput(false);
  canvas_.Clear();
  initActions_.clear();
  appOpenClosed_ = nullptr;
  for (Action& a : rewardActions_) a = nullptr;
  if (instance_.Get() == this) instance_.Reset();
}

void AdController::Update() {
  if (!network_) return;
  // Unscaled time keeps an ad's clock running while the game's time scale is 0. The views come
  // last, so they show the state after this frame's events.
  network_->Advance(Time::unscaledDeltaTime());
  Dispatch();
  SyncViews();
}

const std::string& AdController::AppId() const {
  // The function returns a reference, so the empty result needs a string that outlives the call.
  static const std::string none;
  return network_ ? network_->Settings().appId : none;
}

void AdController::Dispatch() {
  if (!network_ || dispatching_) return;  // a nested call leaves its events to the outer loop
  dispatching_ = true;
  // An action may destroy this controller, so self is tested before members are touched again,
  // including the flag at the end.
  Ref<AdController> self(this);
  // Actions may ask for more ads, which can raise further events; a bound keeps a
  // misbehaving action from looping forever.
  for (int round = 0; round < 16 && self; ++round) {
    // Takes the whole batch out first; events raised while it is handled come in the next round.
    // After 16 rounds the rest wait for the next Dispatch.
    std::vector<SimulatedAdNetwork::Event> events = network_->TakeEvents();
    for (const auto& e : events) {
      if (!self) break;
      Handle(e);
    }
    bool ranInit = false;
    if (self && network_->IsInitialized() && !initActions_.empty()) {
      // Emptied before the calls, so an action that calls Initialize again adds to a fresh list
      // rather than the one being walked.
      std::vector<Action> actions = std::exchange(initActions_, {});
      for (Action& a : actions)
        if (a) a();
      ranInit = true;
    }
    // A round of init actions calls for another one, as they may have raised events themselves.
    if (events.empty() && !ranInit) break;
  }
  if (self) dispatching_ = false;
}

// The action stays stored after it runs, so it is called again when a later app-open ad closes,
// until a new request replaces it.
void AdController::RunAppOpenClosed() {
  Action a = appOpenClosed_;  // a copy: the action may request the next app-open ad
  if (a) a();
}

void AdController::Handle(const SimulatedAdNetwork::Event& e) {
  using K = SimulatedAdNetwork::EventKind;
  const std::string name(AdFormatName(e.format));
  const auto index = static_cast<std::size_t>(AdFormatIndex(e.format));
  switch (e.kind) {
    case K::Initialized:
      Log("Ads: initialised (application " + (AppId().empty() ? std::string("not set") : AppId()) + ")");
      break;
    case K::Loaded:
      // An app-open ad appears by itself only if RequestAndLoadAppOpenAd asked for it, and the
      // flag serves one load. Banners and the like show as soon as they load, while other
      // full-screen ads wait for their show call.
      if (e.format == AdFormat::AppOpen && appOpenAutoShow_) {
        appOpenAutoShow_ = false;
        network_->Show(AdFormat::AppOpen);
      } else if (!IsFullScreen(e.format)) {
        network_->Show(e.format);
      }
      break;
    case K::LoadFailed:
      if (e.format == AdFormat::AppOpen) appOpenAutoShow_ = false;
      Log("Ads: " + name + " failed to load: " + e.reason);
      break;
    case K::Opened: Log("Ads: " + name + " shown"); break;
    case K::ShowFailed:
      Log("Ads: " + name + " failed to show: " + e.reason);
      // Without a shown ad there is no reward, and a leftover action would be paid by a later ad.
      rewardActions_[index] = nullptr;
      // A failed show also counts as closed, so game code waiting for the ad can go on.
      if (e.format == AdFormat::AppOpen) RunAppOpenClosed();
      break;
    case K::Rewarded: {
      // Taken out before the call, so one stored action is paid at most once. An ad shown without
      // an action adds nothing to the reward count.
      Action a = std::exchange(rewardActions_[index], nullptr);
      if (a) {
        ++rewards_[index];
        a();
      }
      break;
    }
    case K::Closed:
      rewardActions_[index] = nullptr;
      // Rewarded interstitials reload whatever the setting says: with reloadAfterClose off,
      // closing an interstitial loads nothing, but closing a rewarded interstitial loads the next.
      if (network_->Settings().reloadAfterClose || e.format == AdFormat::RewardedInterstitial) {
        if (e.format != AdFormat::Banner && e.format != AdFormat::Mrec) network_->Load(e.format);
      }
      if (e.format == AdFormat::AppOpen) RunAppOpenClosed();
      break;
  }
}

void AdController::SyncViews() {
  // Rebuilt from the network's slots each time, so an ad that closed drops out without separate
  // bookkeeping.
  views_.clear();
  if (network_) {
    for (int i = 0; i < kAdFormatCount; ++i) {
      auto f = static_cast<AdFormat>(i);
      if (network_->State(f) != SimulatedAdNetwork::SlotState::Showing) continue;
      AdView v;
      v.format = f;
      v.position = f == AdFormat::Banner ? bannerPosition_ : mrecPosition_;
      v.size = f == AdFormat::Banner ? bannerSize_ : f == AdFormat::Mrec ? AdSize::MediumRectangle : AdSize::Banner;
      v.secondsLeft = network_->SecondsLeft(f);
      v.unitId = network_->Settings().adUnits[static_cast<std::size_t>(i)];
      views_.push_back(std::move(v));
    }
  }
  // The strings name this type and a method bound in Reflect, so a rename there must be made here
  // too.
  if (GameObject* go = gameObject()) canvas_.Sync(views_, go->sceneId(), go, "AdController", "CloseAd");
  BlockInput(network_ && network_->FullScreenShowing().has_value());
}

void AdController::BlockInput(bool block) {
  // The panel takes pointer presses; the input system holds back keys, pads and touch
  // controls for as long as the ad covers the game.
  if (block == blockingInput_) return;
  blockingInput_ = block;
  if (InputSystem* input = InputSystem::Current()) input->SetBlocked(block);
}

// The action is stored, not run here: it is called from Dispatch once the network is initialised,
// even if it already was.
void AdController::Initialize(Action onInitialized) {
  if (!network_) return;
  if (onInitialized) initActions_.push_back(std::move(onInitialized));
  network_->Initialize();
}

bool AdController::IsInitialized() const { return network_ && network_->IsInitialized(); }

void AdController::RequestAndLoadAppOpenAd(Action onClosed) {
  if (!network_) return;
  // Stored before the check below, so an ad already on screen will run the new action when it
  // closes.
  appOpenClosed_ = std::move(onClosed);
  if (network_->State(AdFormat::AppOpen) == SimulatedAdNetwork::SlotState::Showing) return;
  network_->Discard(AdFormat::AppOpen);
  network_->Load(AdFormat::AppOpen);
  // Setting this after Load is in time, because the Loaded event is only handled in Dispatch.
  appOpenAutoShow_ = true;
}

void AdController::ShowAppOpenAd() {
  if (!network_ || !network_->IsReady(AdFormat::AppOpen)) return;
  network_->Show(AdFormat::AppOpen);
  // Handles the events now, so the ad is on the canvas when this returns. Called from inside an
  // action, Dispatch returns at once and the outer loop does the work.
  Dispatch();
  SyncViews();
}

void AdController::RequestInterstitial() {
  if (network_) network_->Load(AdFormat::Interstitial);
}

void AdController::ShowInterstitial() {
  if (!network_) return;
  // The ad loaded here does not appear by itself; the game has to call again once it is ready.
  if (network_->Show(AdFormat::Interstitial) == SimulatedAdNetwork::ShowResult::NotReady) {
    Log("Ads: no interstitial is ready; loading one");
    network_->Load(AdFormat::Interstitial);
  }
  Dispatch();
  SyncViews();
}

void AdController::RequestRewardedAd() {
  if (network_) network_->Load(AdFormat::RewardedVideo);
}

void AdController::ShowRewardedAd(Action onRewarded) {
  if (!network_) return;
  const auto i = static_cast<std::size_t>(AdFormatIndex(AdFormat::RewardedVideo));
  // Leaves before the action is stored, so a second call cannot replace the reward of the ad being
  // watched.
  if (network_->State(AdFormat::RewardedVideo) == SimulatedAdNetwork::SlotState::Showing) return;
  rewardActions_[i] = std::move(onRewarded);
  if (network_->Show(AdFormat::RewardedVideo) == SimulatedAdNetwork::ShowResult::NotReady) {
    // Dropped, or the video loaded below would later pay for this refused request.
    rewardActions_[i] = nullptr;
    LogError("Ads: no rewarded video is ready; loading one");
    network_->Load(AdFormat::RewardedVideo);
  }
  Dispatch();
  SyncViews();
}

void AdController::RequestRewardedInterstitial() {
  if (network_) network_->Load(AdFormat::RewardedInterstitial);
}

void AdController::ShowRewardedInterstitial(Action onRewarded) {
  if (!network_) return;
  const auto i = static_cast<std::size_t>(AdFormatIndex(AdFormat::RewardedInterstitial));
  if (network_->State(AdFormat::RewardedInterstitial) == SimulatedAdNetwork::SlotState::Showing) return;
  rewardActions_[i] = std::move(onRewarded);
  if (network_->Show(AdFormat::RewardedInterstitial) == SimulatedAdNetwork::ShowResult::NotReady) {
    rewardActions_[i] = nullptr;
    // Unlike the rewarded video, nothing is loaded here; the game calls
    // RequestRewardedInterstitial itself.
    Log("Ads: no rewarded interstitial is ready");
  }
  Dispatch();
  SyncViews();
}

void AdController::RequestBanner(AdPosition position, AdSize size) {
  if (!network_) return;
  // The old banner goes first, and SyncViews takes it off the canvas at once; the new one appears
  // when its Loaded event is handled.
  network_->Discard(AdFormat::Banner);
  bannerPosition_ = position;
  bannerSize_ = size;
  network_->Load(AdFormat::Banner);
  SyncViews();
}

void AdController::DestroyBanner() {
  if (!network_) return;
  network_->Discard(AdFormat::Banner);
  SyncViews();
}

void AdController::RequestMrec(AdPosition position) {
  if (!network_) return;
  network_->Discard(AdFormat::Mrec);
  mrecPosition_ = position;
  network_->Load(AdFormat::Mrec);
  SyncViews();
}

void AdController::DestroyMrec() {
  if (!network_) return;
  network_->Discard(AdFormat::Mrec);
  SyncViews();
}

void AdController::CloseAd() {
  // When the network refuses to close early, nothing has changed and there is nothing to dispatch.
  if (!network_ || !network_->CloseEarly()) return;
  Dispatch();
  SyncViews();
}

void AdController::FinishAd() {
  if (!network_ || !network_->Finish()) return;
  Dispatch();
  SyncViews();
}

bool AdController::IsReady(AdFormat f) const { return network_ && network_->IsReady(f); }

bool AdController::IsShowing(AdFormat f) const {
  return network_ && network_->State(f) == SimulatedAdNetwork::SlotState::Showing;
}

int AdController::ShownCount(AdFormat f) const { return network_ ? network_->ShownCount(f) : 0; }

// Counts rewards actually paid to an action, not ads watched.
int AdController::RewardCount(AdFormat f) const { return rewards_[static_cast<std::size_t>(AdFormatIndex(f))]; }

}  // namespace aq
