// The simulated ad network: load timing and failures, shows that close by themselves or
// early, rewards, the busy screen, app-open expiry, repeatable fills; and its settings file.
#include "platform/packages/ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/json.h"

namespace aq {
namespace {

using Kind = SimulatedAdNetwork::EventKind;

// A working set-up with an id for every format and short, round times. Tests change only the value
// they are about.
AdNetworkSettings TestSettings() {
  AdNetworkSettings s;
  s.appId = "app";
  for (auto& id : s.adUnits) id = "unit";
  s.initSeconds = 0.5f;
  s.loadSeconds = 1.0f;
  // The entries are in AdFormatIndex order. No time is longer than 4 s, which is what lets the
  // tests wait a fixed while past the end of an ad.
  s.showSeconds = {2, 3, 4, 1, 0, 0};
  s.appOpenExpirySeconds = 10;
  return s;
}

// Keeps only the kinds, in their order, so that a whole sequence of events can be compared in one
// check.
std::vector<Kind> Kinds(const std::vector<SimulatedAdNetwork::Event>& events) {
  std::vector<Kind> out;
  for (const auto& e : events) out.push_back(e.kind);
  return out;
}

TEST(SimulatedAdNetwork, InitialisesAndLoadsAfterTheirTimes) {
  // The arguments are the settings, the seed for the random failures, and a callback that tells
  // whether the network is up. With a null callback loads still succeed.
  SimulatedAdNetwork net(TestSettings(), 1, nullptr);
  net.Initialize();
  net.Load(AdFormat::Interstitial);
  // Both waits run from the same moment. At 0.4 s nothing is done, at 0.6 s initialisation (0.5)
  // is, and at 1.1 s the load (1.0) is. A load that waited for initialisation would not end before
  // 1.5 s.
  net.Advance(0.4);
  EXPECT_TRUE(net.TakeEvents().empty());
  EXPECT_EQ(net.State(AdFormat::Interstitial), SimulatedAdNetwork::SlotState::Loading);
  net.Advance(0.2);
  EXPECT_EQ(Kinds(net.TakeEvents()), std::vector<Kind>{Kind::Initialized});
  EXPECT_TRUE(net.IsInitialized());
  net.Advance(0.5);
  auto events = net.TakeEvents();
  ASSERT_EQ(Kinds(events), std::vector<Kind>{Kind::Loaded});
  EXPECT_EQ(events[0].format, AdFormat::Interstitial);
  EXPECT_TRUE(net.IsReady(AdFormat::Interstitial));
  net.Initialize();  // once only
  // A second Initialize would report again after 0.5 s, so a full second without events shows that
  // it does nothing.
  net.Advance(1);
  EXPECT_TRUE(net.TakeEvents().empty());
}

TEST(SimulatedAdNetwork, LoadsFailWithoutUnitIdNetworkOrFill) {
  struct Case {
    const char* name;
    bool unitId;
    bool online;
    float failRate;
  };
  // Each row spoils one condition and leaves the other two good, so the failure can have only that
  // cause.
  for (const Case& c : {Case{"no unit id", false, true, 0}, Case{"offline", true, false, 0},
                        Case{"no fill", true, true, 1}}) {
    AdNetworkSettings s = TestSettings();
    if (!c.unitId) s.adUnits[static_cast<std::size_t>(AdFormatIndex(AdFormat::RewardedVideo))].clear();
    s.loadFailRate = c.failRate;
    SimulatedAdNetwork net(s, 1, [&] { return c.online; });
    net.Load(AdFormat::RewardedVideo);
    // Loads take 1 s, and the small extra keeps the check clear of rounding at the exact boundary.
    net.Advance(1.01);
    auto events = net.TakeEvents();
    ASSERT_EQ(Kinds(events), std::vector<Kind>{Kind::LoadFailed}) << c.name;
    EXPECT_FALSE(events[0].reason.empty()) << c.name;
    // A failed load leaves the slot empty, not stuck in Loading.
    EXPECT_EQ(net.State(AdFormat::RewardedVideo), SimulatedAdNetwork::SlotState::Empty) << c.name;
  }
}

TEST(SimulatedAdNetwork, FullScreenAdsCloseByThemselvesAndOnlyRewardedOnesPay) {
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::RewardedVideo, AdFormat::RewardedInterstitial, AdFormat::AppOpen}) {
    SCOPED_TRACE(std::string(AdFormatName(f)));
    SimulatedAdNetwork net(TestSettings(), 1, nullptr);
    // Initialize is not called here. A load and a show work without it.
    net.Load(f);
    net.Advance(1.01);
    (void)net.TakeEvents();
    ASSERT_EQ(net.Show(f), SimulatedAdNetwork::ShowResult::Shown);
    // The Opened event is queued by Show itself, with no need to advance the time.
    EXPECT_EQ(Kinds(net.TakeEvents()), std::vector<Kind>{Kind::Opened});
    EXPECT_EQ(net.FullScreenShowing(), f);
    const double duration = TestSettings().showSeconds[static_cast<std::size_t>(AdFormatIndex(f))];
    // The two steps check either side of the end: an ad of 2 s is still open at 1.9 s and closed
    // at 2.1 s.
    net.Advance(duration - 0.1);
    EXPECT_TRUE(net.TakeEvents().empty());
    net.Advance(0.2);
    // The reward comes before the close, so code that reads events in order learns of the payment
    // while the ad still counts as open.
    std::vector<Kind> want = IsRewarded(f) ? std::vector<Kind>{Kind::Rewarded, Kind::Closed} : std::vector<Kind>{Kind::Closed};
    EXPECT_EQ(Kinds(net.TakeEvents()), want);
    EXPECT_FALSE(net.FullScreenShowing());
    EXPECT_EQ(net.ShownCount(f), 1);
  }
}

TEST(SimulatedAdNetwork, LeavingEarlyPaysNothingAndFinishingPaysOnce) {
  SimulatedAdNetwork net(TestSettings(), 1, nullptr);
  net.Load(AdFormat::RewardedVideo);
  net.Advance(1.01);
  (void)net.TakeEvents();
  net.Show(AdFormat::RewardedVideo);
  (void)net.TakeEvents();
  EXPECT_TRUE(net.CloseEarly());
  EXPECT_EQ(Kinds(net.TakeEvents()), std::vector<Kind>{Kind::Closed});
  EXPECT_FALSE(net.CloseEarly()) << "nothing is on screen any more";

  // Closing used the ad up, so another has to be loaded before the next show.
  net.Load(AdFormat::RewardedVideo);
  net.Advance(1.01);
  (void)net.TakeEvents();
  net.Show(AdFormat::RewardedVideo);
  (void)net.TakeEvents();
  EXPECT_TRUE(net.Finish());
  EXPECT_EQ(Kinds(net.TakeEvents()), (std::vector<Kind>{Kind::Rewarded, Kind::Closed}));
  // Ten seconds is longer than any show time in the settings, so a close timer left running after
  // Finish would show up here.
  net.Advance(10);
  EXPECT_TRUE(net.TakeEvents().empty()) << "the finished ad does not close a second time";
}

TEST(SimulatedAdNetwork, ABusyScreenOrTheFailureRateStopsAShow) {
  SimulatedAdNetwork net(TestSettings(), 1, nullptr);
  net.Load(AdFormat::Interstitial);
  net.Load(AdFormat::RewardedVideo);
  net.Advance(1.01);
  (void)net.TakeEvents();
  net.Show(AdFormat::Interstitial);
  (void)net.TakeEvents();
  // The rewarded ad is loaded, but the interstitial holds the screen. The attempt reports Failed
  // and also queues a ShowFailed event.
  EXPECT_EQ(net.Show(AdFormat::RewardedVideo), SimulatedAdNetwork::ShowResult::Failed);
  EXPECT_EQ(Kinds(net.TakeEvents()), std::vector<Kind>{Kind::ShowFailed});
  EXPECT_TRUE(net.IsReady(AdFormat::RewardedVideo)) << "a busy screen does not use the ad up";

  AdNetworkSettings s = TestSettings();
  s.showFailRate = 1;
  SimulatedAdNetwork failing(s, 1, nullptr);
  failing.Load(AdFormat::AppOpen);
  failing.Advance(1.01);
  (void)failing.TakeEvents();
  EXPECT_EQ(failing.Show(AdFormat::AppOpen), SimulatedAdNetwork::ShowResult::Failed);
  // A show that fails by the rate does use the ad up, unlike one turned away by a busy screen, but
  // it is not counted as shown.
  EXPECT_FALSE(failing.IsReady(AdFormat::AppOpen));
  EXPECT_EQ(failing.ShownCount(AdFormat::AppOpen), 0);
}

TEST(SimulatedAdNetwork, AnAppOpenAdExpires) {
  SimulatedAdNetwork net(TestSettings(), 1, nullptr);
  net.Load(AdFormat::AppOpen);
  net.Advance(1.01);
  (void)net.TakeEvents();
  // Expiry is 10 s and counts from the load at 1 s. The clock reaches 10.51 s here, an age of
  // about 9.5 s, and one more second takes it past the limit.
  net.Advance(9.5);
  EXPECT_TRUE(net.IsReady(AdFormat::AppOpen));
  net.Advance(1);
  EXPECT_FALSE(net.IsReady(AdFormat::AppOpen));
  // An expired ad gives NotReady, the same answer as a slot that was never loaded, and not Failed.
  EXPECT_EQ(net.Show(AdFormat::AppOpen), SimulatedAdNetwork::ShowResult::NotReady);
  EXPECT_EQ(net.State(AdFormat::AppOpen), SimulatedAdNetwork::SlotState::Empty);
}

TEST(SimulatedAdNetwork, BannersStayUntilDiscarded) {
  SimulatedAdNetwork net(TestSettings(), 1, nullptr);
  EXPECT_EQ(net.Show(AdFormat::Banner), SimulatedAdNetwork::ShowResult::NotReady);
  net.Load(AdFormat::Banner);
  net.Advance(1.01);
  (void)net.TakeEvents();
  EXPECT_EQ(net.Show(AdFormat::Banner), SimulatedAdNetwork::ShowResult::Shown);
  EXPECT_FALSE(net.FullScreenShowing()) << "a banner is not full-screen";
  // The length of this wait shows that banners have no show time of their own. Discard is what
  // takes this one down.
  net.Advance(1000);
  EXPECT_EQ(net.State(AdFormat::Banner), SimulatedAdNetwork::SlotState::Showing);
  net.Discard(AdFormat::Banner);
  EXPECT_EQ(net.State(AdFormat::Banner), SimulatedAdNetwork::SlotState::Empty);
}

TEST(SimulatedAdNetwork, FillsRepeatForASeedAndFollowTheRate) {
  // Returns one character per load, '1' for a fill and '0' for a failure, so that two runs can be
  // compared as strings.
  auto run = [](std::uint32_t seed) {
    AdNetworkSettings s = TestSettings();
    s.loadFailRate = 0.5f;
    // With no load time, the tiny advance in the loop is enough to finish each load.
    s.loadSeconds = 0;
    SimulatedAdNetwork net(s, seed, nullptr);
    std::string fills;
    for (int i = 0; i < 400; ++i) {
      net.Load(AdFormat::Interstitial);
      net.Advance(0.01);
      auto events = net.TakeEvents();
      // The && binds tighter than the ?:, so an empty event list is tested before events[0] is
      // touched and counts as '0'.
      fills += !events.empty() && events[0].kind == Kind::Loaded ? '1' : '0';
      // Emptying the slot lets the next turn of the loop load again after a fill.
      net.Discard(AdFormat::Interstitial);
    }
    return fills;
  };
  const std::string a = run(7);
  EXPECT_EQ(a, run(7));
  EXPECT_NE(a, run(8));
  const auto ones = std::count(a.begin(), a.end(), '1');
  // At a rate of 0.5 about 200 of the 400 loads should fill, with a standard deviation of 10. The
  // limits lie six deviations away on either side, so only a wrong rate should miss them.
  EXPECT_GT(ones, 140);
  EXPECT_LT(ones, 260);
}

TEST(AdNetworkSettings, ReadsThisPlatformsIdsAndReportsBadValues) {
  const std::string platform(AdNetworkSettings::PlatformKey());
  // The platform's key is spliced into the text so that the ids are found wherever the test runs.
  // The "other" entry stands for a different platform and must be ignored.
  auto v = ParseJson(R"({
    "appId": {")" + platform + R"(": "my-app", "other": "x"},
    "adUnits": {"interstitial": {")" + platform + R"(": "i-1"}, "rewarded": {")" + platform + R"(": "has space"},
                "rewarded-interstitial": {}, "app-open": {")" + platform + R"(": "ao"},
                "banner": {")" + platform + R"(": "b"}, "mrec": {")" + platform + R"(": "m"}},
    "simulation": {"loadSeconds": 0.25, "loadFailRate": 2, "showSeconds": {"interstitial": 7, "rewarded": -1}}
  })");
  ASSERT_TRUE(v);
  AdNetworkSettings s;
  std::vector<std::string> errors;
  // Reading goes on past a bad value: each one adds an error and leaves its field alone, while the
  // good values around it are still taken.
  AdNetworkSettings::Read(*v, s, errors);
  EXPECT_EQ(s.appId, "my-app");
  EXPECT_EQ(s.adUnits[static_cast<std::size_t>(AdFormatIndex(AdFormat::Interstitial))], "i-1");
  EXPECT_EQ(s.adUnits[static_cast<std::size_t>(AdFormatIndex(AdFormat::RewardedVideo))], "") << "an id with a space is refused";
  EXPECT_EQ(s.adUnits[static_cast<std::size_t>(AdFormatIndex(AdFormat::RewardedInterstitial))], "");
  EXPECT_FLOAT_EQ(s.loadSeconds, 0.25f);
  EXPECT_FLOAT_EQ(s.loadFailRate, 0.0f) << "an out-of-range rate keeps the default";
  EXPECT_FLOAT_EQ(s.showSeconds[static_cast<std::size_t>(AdFormatIndex(AdFormat::Interstitial))], 7.0f);
  // A negative time is refused and the default of 15 s stays, although the interstitial time in
  // the same object is accepted.
  EXPECT_FLOAT_EQ(s.showSeconds[static_cast<std::size_t>(AdFormatIndex(AdFormat::RewardedVideo))], 15.0f);
  EXPECT_EQ(errors.size(), 4u);  // rewarded id, rewarded-interstitial id, fail rate, rewarded seconds
}

TEST(AdNetworkSettings, TheShippedFileHasEveryIdOfThisPlatform) {
  AdNetworkSettings s;
  std::vector<std::string> errors;
  ASSERT_TRUE(AdNetworkSettings::Load(std::filesystem::path(AQ_ASSET_DIR) / "config" / "ads.json", s, errors));
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  EXPECT_FALSE(s.appId.empty());
  // Only the ids of the platform running the test are checked, so each platform has to run it to
  // cover its own entries.
  for (const auto& id : s.adUnits) EXPECT_FALSE(id.empty());
}

}  // namespace
}  // namespace aq
