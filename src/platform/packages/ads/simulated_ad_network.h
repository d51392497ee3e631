#pragma once
// The ad network behind the ad controller, simulated: initialisation and loads take a
// set time and loads fail at a set rate (seeded, so runs repeat); a shown full-screen ad
// stays on screen for its duration and then closes, paying its reward when it is a
// rewarded format; banners and medium rectangles stay until discarded. Time is advanced
// by the owner in real seconds. Events are queued and taken by the owner on the main
// thread. Pure logic: no engine objects.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/packages/ads/ad_network_settings.h"

namespace aq {

class SimulatedAdNetwork {
 public:
  enum class SlotState { Empty, Loading, Ready, Showing };
  enum class EventKind { Initialized, Loaded, LoadFailed, Opened, ShowFailed, Rewarded, Closed };
  enum class ShowResult { Shown, NotReady, Failed };
  struct Event {
    EventKind kind;
    AdFormat format;
    std::string reason;  // why a load or show failed
  };

  /// reachable answers whether the device is online; it is asked as each load completes.
  SimulatedAdNetwork(AdNetworkSettings settings, std::uint32_t seed, std::function<bool()> reachable);

  [[nodiscard]] AdNetworkSettings& Settings() { return settings_; }
  [[nodiscard]] const AdNetworkSettings& Settings() const { return settings_; }

  /// Starts initialisation (once); Initialized is raised after initSeconds.
  void Initialize();
  [[nodiscard]] bool IsInitialized() const { return initialized_; }

  /// Starts loading an ad of the format unless one is loading, ready or on screen.
  void Load(AdFormat format);
  /// Drops the format's ad, whatever its state (a shown full-screen ad closes without reward).
  void Discard(AdFormat format);
  [[nodiscard]] SlotState State(AdFormat format) const;
  /// Loaded, not yet shown and (app-open) not expired.
  [[nodiscard]] bool IsReady(AdFormat format) const;
  /// Puts a ready ad on screen. A full-screen ad fails to show when another one is on
  /// screen or by the show-failure rate (ShowFailed is queued, the ad is used up).
  ShowResult Show(AdFormat format);
  /// The full-screen ad on screen, if any.
  [[nodiscard]] std::optional<AdFormat> FullScreenShowing() const;
  /// Seconds until the shown full-screen ad of the format closes by itself (0 when not shown).
  [[nodiscard]] double SecondsLeft(AdFormat format) const;
  /// The user leaves the shown full-screen ad now: Closed, no reward. False when none is shown.
  bool CloseEarly();
  /// The shown full-screen ad runs to its end now: Rewarded (rewarded formats), Closed.
  bool Finish();

  /// Moves time on by dt real seconds (negative or non-finite: 0).
  void Advance(double dt);
  /// Every event since the last call, oldest first.
  [[nodiscard]] std::vector<Event> TakeEvents();

  /// Times an ad of the format went on screen.
  [[nodiscard]] int ShownCount(AdFormat format) const;
  /// Seconds of network time so far.
  [[nodiscard]] double Clock() const { return clock_; }

 private:
  struct Slot {
    SlotState state = SlotState::Empty;
    double timer = 0;      // Loading: until the load resolves; Showing: until it closes
    double loadedAt = 0;   // network time the ad became ready
    int shown = 0;
  };
  Slot& At(AdFormat f) { return slots_[static_cast<std::size_t>(AdFormatIndex(f))]; }
  const Slot& At(AdFormat f) const { return slots_[static_cast<std::size_t>(AdFormatIndex(f))]; }
  [[nodiscard]] bool Roll(float rate);
  [[nodiscard]] bool Expired(AdFormat f, const Slot& s) const;
  void Complete(AdFormat f, bool earned);
  void ResolveLoad(AdFormat f);

  AdNetworkSettings settings_;
  std::mt19937 rng_;
  std::function<bool()> reachable_;
  std::array<Slot, kAdFormatCount> slots_{};
  std::vector<Event> events_;
  double clock_ = 0;
  double initTimer_ = 0;
  bool initializing_ = false;
  bool initialized_ = false;
};

}  // namespace aq
