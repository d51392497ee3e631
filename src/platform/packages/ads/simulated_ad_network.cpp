/*
 * Plays an ad network with one slot per format, which goes from Empty through Loading and Ready to
 * Showing and back to Empty. Time passes only in Advance, which runs the timers and settles loads
 * and shows that are due. Outcomes are queued as events, and the owner collects them with
 * TakeEvents. Random failures come from one seeded generator, so the same seed and the same
 * sequence of calls give the same results.
 */
#include "platform/packages/ads/simulated_ad_network.h"

#include <cmath>
#include <utility>

namespace aq {

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings, std::uint32_t seed,
                                       std::function<bool()> reachable)
    : settings_(std::move(settings)), rng_(seed), reachable_(std::move(reachable)) {}

bool SimulatedAdNetwork::Roll(float rate) {
  // 24 bits of the engine's output make a float in [0, 1) that is the same on every
  // standard library (the distributions are not).
  const float r = static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f);
  // With r below 1, a rate of 0 never hits and a rate of 1 always does. A draw is used up in
  // either case, so adding or skipping a roll shifts the later results.
  return r < rate;
}

void SimulatedAdNetwork::Initialize() {
  if (initialized_ || initializing_) return;
  initializing_ = true;
  initTimer_ = settings_.initSeconds;
}

void SimulatedAdNetwork::Load(AdFormat f) {
  Slot& s = At(f);
  // A slot that is loading, ready or showing is left alone, so repeated calls neither restart the
  // timer nor replace an ad.
  if (s.state != SlotState::Empty) return;
  s.state = SlotState::Loading;
  s.timer = settings_.loadSeconds;
}

void SimulatedAdNetwork::Discard(AdFormat f) {
  Slot& s = At(f);
  // Read before the state is reset. A full-screen ad taken away still raises Closed, without a
  // reward, while a banner or an unfinished load goes without an event.
  const bool wasShown = s.state == SlotState::Showing && IsFullScreen(f);
  s.state = SlotState::Empty;
  s.timer = 0;
  if (wasShown) events_.push_back({EventKind::Closed, f, {}});
}

SimulatedAdNetwork::SlotState SimulatedAdNetwork::State(AdFormat f) const { return At(f).state; }

bool SimulatedAdNetwork::Expired(AdFormat f, const Slot& s) const {
  // Only app-open ads age. With the default of 14400 seconds, one loaded at clock 100 is still
  // good at 14500 and expired after that.
  return f == AdFormat::AppOpen && clock_ - s.loadedAt > settings_.appOpenExpirySeconds;
}

bool SimulatedAdNetwork::IsReady(AdFormat f) const {
  const Slot& s = At(f);
  return s.state == SlotState::Ready && !Expired(f, s);
}

SimulatedAdNetwork::ShowResult SimulatedAdNetwork::Show(AdFormat f) {
  Slot& s = At(f);
  if (s.state == SlotState::Ready && Expired(f, s)) s.state = SlotState::Empty;  // stale: dropped unseen
  if (s.state != SlotState::Ready) return ShowResult::NotReady;
  // Banners and medium rectangles skip the checks below: they may appear beside a full-screen ad,
  // never roll for failure and have no closing timer.
  if (!IsFullScreen(f)) {
    s.state = SlotState::Showing;
    ++s.shown;
    events_.push_back({EventKind::Opened, f, {}});
    return ShowResult::Shown;
  }
  if (FullScreenShowing()) {
    // The ad stays loaded: only the screen was busy.
    events_.push_back({EventKind::ShowFailed, f, "another ad is on screen"});
    return ShowResult::Failed;
  }
  if (Roll(settings_.showFailRate)) {
    // Unlike the busy screen above, this failure uses up the ad, and a new load is needed.
    s.state = SlotState::Empty;
    events_.push_back({EventKind::ShowFailed, f, "the ad could not be presented"});
    return ShowResult::Failed;
  }
  s.state = SlotState::Showing;
  s.timer = settings_.showSeconds[static_cast<std::size_t>(AdFormatIndex(f))];
  ++s.shown;
  events_.push_back({EventKind::Opened, f, {}});
  return ShowResult::Shown;
}

// Show refuses a second full-screen ad, so the first one found is the only one.
std::optional<AdFormat> SimulatedAdNetwork::FullScreenShowing() const {
  for (int i = 0; i < kAdFormatCount; ++i) {
    auto f = static_cast<AdFormat>(i);
    if (IsFullScreen(f) && At(f).state == SlotState::Showing) return f;
  }
  return std::nullopt;
}

double SimulatedAdNetwork::SecondsLeft(AdFormat f) const {
  const Slot& s = At(f);
  return s.state == SlotState::Showing && IsFullScreen(f) ? std::max(0.0, s.timer) : 0.0;
}

// Rewarded is queued before Closed, so an owner handling events in order sees the reward first.
// Leaving early queues Closed alone.
void SimulatedAdNetwork::Complete(AdFormat f, bool earned) {
  Slot& s = At(f);
  s.state = SlotState::Empty;
  s.timer = 0;
  if (earned && IsRewarded(f)) events_.push_back({EventKind::Rewarded, f, {}});
  events_.push_back({EventKind::Closed, f, {}});
}

bool SimulatedAdNetwork::CloseEarly() {
  auto f = FullScreenShowing();
  if (!f) return false;
  Complete(*f, false);
  return true;
}

bool SimulatedAdNetwork::Finish() {
  auto f = FullScreenShowing();
  if (!f) return false;
  Complete(*f, true);
  return true;
}

// Runs when the load time is over, so reachability counts at that moment, not when Load was
// called. An unset reachable_ counts as reachable, and the roll is made only if the earlier checks
// pass.
void SimulatedAdNetwork::ResolveLoad(AdFormat f) {
  Slot& s = At(f);
  std::string reason;
  if (settings_.adUnits[static_cast<std::size_t>(AdFormatIndex(f))].empty()) {
    reason = "no ad unit id is set for this format";
  } else if (reachable_ && !reachable_()) {
    reason = "the network is not reachable";
  } else if (Roll(settings_.loadFailRate)) {
    reason = "no ad to show (no fill)";
  }
  if (!reason.empty()) {
    s.state = SlotState::Empty;
    events_.push_back({EventKind::LoadFailed, f, std::move(reason)});
    return;
  }
  s.state = SlotState::Ready;
  s.loadedAt = clock_;
  events_.push_back({EventKind::Loaded, f, {}});
}

void SimulatedAdNetwork::Advance(double dt) {
  // A NaN would stay in the timers and the clock, and no comparison with zero would succeed again.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  clock_ += dt;
  if (initializing_) {
    initTimer_ -= dt;
    if (initTimer_ <= 0) {
      initializing_ = false;
      initialized_ = true;
      // The format is only a filler here, as this event concerns no single slot.
      events_.push_back({EventKind::Initialized, AdFormat::Interstitial, {}});
    }
  }
  // A slot changes state at most once per call, however large dt is; time left over is not carried
  // into the next state.
  for (int i = 0; i < kAdFormatCount; ++i) {
    auto f = static_cast<AdFormat>(i);
    Slot& s = At(f);
    if (s.state == SlotState::Loading) {
      s.timer -= dt;
      if (s.timer <= 0) ResolveLoad(f);
    } else if (s.state == SlotState::Showing && IsFullScreen(f)) {
      s.timer -= dt;
      if (s.timer <= 0) Complete(f, true);
    }
  }
}

// Empties the queue as it hands it over, so events raised while the caller handles these wait for
// the next call.
std::vector<SimulatedAdNetwork::Event> SimulatedAdNetwork::TakeEvents() { return std::exchange(events_, {}); }

int SimulatedAdNetwork::ShownCount(AdFormat f) const { return At(f).shown; }

}  // namespace aq
