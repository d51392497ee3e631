// The ad facade: every gate of every show operation, the low-end rule, start-up with the
// app-open ad and the banner after it, rewarded completions, one registered facade, and
// empty references that are skipped.
#include "ads/ad_wrapper.h"

#include <algorithm>

#include "ads/ads_fixture.h"
#include "platform/store/active_store.h"

namespace aq::test {
namespace {

// Drives the ad facade inside an engine scene and checks what reaches the controller and the
// simulated network. Each test writes its scene with Start, advances time with RunSeconds or
// Frames, calls show operations on the wrapper and then reads controller state, log lines or the
// store. Op and Gate span the table of the first test: one picks the call, the other the one
// condition closed before it. The waits have to cover the facade's start-up delay and the load and
// ad durations in the fixture's settings file, or an ad that is merely not ready looks like a
// refused one.
enum class Op { Interstitial, Banner, AppOpen, Rewarded, RewardedInterstitial, Mrec };
// The order is the column order of the passes table, and the loop casts 0 to 5 back to a Gate. A
// new gate needs a column in each row and a higher loop bound.
enum class Gate { None, Network, Switch, RemoteRemoveAds, StoredRemoveAds, LowEnd };

const char* OpName(Op op) {
  switch (op) {
    case Op::Interstitial: return "ShowInterstitial";
    case Op::Banner: return "ShowBanner";
    case Op::AppOpen: return "ShowAppOpen";
    case Op::Rewarded: return "ShowRewarded";
    case Op::RewardedInterstitial: return "ShowRewardedInterstitial";
    case Op::Mrec: return "ShowMREC";
  }
  return "?";
}
const char* GateName(Gate g) {
  switch (g) {
    case Gate::None: return "all open";
    case Gate::Network: return "network off";
    case Gate::Switch: return "switch off";
    case Gate::RemoteRemoveAds: return "remote RemoveAds on";
    case Gate::StoredRemoveAds: return "stored RemoveAds 1";
    case Gate::LowEnd: return "low-end device";
  }
  return "?";
}

// Counts the log lines that contain the text, not its occurrences. The match is on a substring, so
// "Count: 1" would also match "Count: 10"; the tests here stay below ten counted requests.
int Lines(std::string_view text) {
  return static_cast<int>(std::count_if(LogSink::Lines().begin(), LogSink::Lines().end(),
                                        [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}

class AdWrapperTest : public AdsFixture {};

TEST_F(AdWrapperTest, EachShowOperationPassesExactlyItsGates) {
  // Which closed gate stops which operation (true: the request still reaches the controller).
  struct Row {
    Op op;
    bool passes[6];  // indexed by Gate
  };
  // The two RemoveAds sources are separate gates. Interstitial stops on the remote one but passes
  // with the stored one, Banner is the reverse, and Rewarded passes both the stored one and the
  // low-end gate.
  const Row rows[] = {
      //                           none   net    switch remote stored lowEnd
      {Op::Interstitial,         {true, false, false, false, true, false}},
      {Op::Banner,               {true, false, false, true, false, false}},
      {Op::AppOpen,              {true, false, false, false, true, false}},
      {Op::Rewarded,             {true, false, false, false, true, true}},
      {Op::RewardedInterstitial, {true, false, false, true, true, true}},
      {Op::Mrec,                 {true, false, false, true, true, true}},
  };
  for (const Row& row : rows) {
    for (int g = 0; g < 6; ++g) {
      const Gate gate = static_cast<Gate>(g);
      SCOPED_TRACE(std::string(OpName(row.op)) + ", " + GateName(gate));
      // Each of the 36 cells gets a new engine, because the cell before it closed a gate. Start
      // makes the network reachable again and builds the switches and the low-end flag afresh.
      // With showAppOpen false neither an app-open ad nor a banner appears during start-up, so the
      // slots read below are not already in use.
      Start("[" + ServicesObject(R"("showAppOpen": false)") + "]");
      RunPastInit();
      AdController& c = Controller();
      // These two formats are loaded by hand so that an ad is ready when the show call comes.
      // Without that, an open gate with no ad would look the same as a closed gate. The 0.3 s
      // below covers the 0.2 s load.
      c.RequestRewardedInterstitial();
      c.Network()->Load(AdFormat::AppOpen);
      RunSeconds(0.3f);
      LogSink::Clear();

      RemoteConfigHandler& h = Holder();
      AD_Wrapper& w = Wrapper();
      switch (gate) {
        case Gate::None: break;
        case Gate::Network: SetNetwork(false); break;
        case Gate::Switch:
          // All six format switches go off together, so one gate case serves each operation.
          // RemoveAds is left alone because it has its own case.
          h.InterstitialAd = h.BannerAd = h.AppOpenAd = h.RewardedAd = h.RewardedInterstitialAd = h.MRECAd = false;
          break;
        case Gate::RemoteRemoveAds: h.RemoveAds = true; break;
        case Gate::StoredRemoveAds: ActiveStore().SetInt("RemoveAds", 1); break;
        // The flag can only be set here, after RunPastInit, since initialisation clears it.
        case Gate::LowEnd: w.isLowEndDevice = true; break;
      }
      bool reached = false;
      switch (row.op) {
        case Op::Interstitial:
          w.ShowInterstitial();
          reached = c.IsShowing(AdFormat::Interstitial);
          break;
        case Op::Banner:
          w.ShowBanner(AdPosition::Top, AdSize::Banner);
          // A banner has to load after the request, so it is not showing yet at this point. A slot
          // that has left Empty is enough to prove that the request arrived; the MREC case works
          // the same way.
          reached = c.Network()->State(AdFormat::Banner) != SimulatedAdNetwork::SlotState::Empty;
          break;
        case Op::AppOpen:
          w.ShowAppOpen();
          reached = c.IsShowing(AdFormat::AppOpen);
          break;
        case Op::Rewarded:
          w.ShowRewarded(nullptr);
          reached = c.IsShowing(AdFormat::RewardedVideo);
          break;
        case Op::RewardedInterstitial:
          w.ShowRewardedInterstitial(nullptr);
          reached = c.IsShowing(AdFormat::RewardedInterstitial);
          break;
        case Op::Mrec:
          w.ShowMREC(AdPosition::Center);
          reached = c.Network()->State(AdFormat::Mrec) != SimulatedAdNetwork::SlotState::Empty;
          break;
      }
      EXPECT_EQ(reached, row.passes[g]);
      if (row.op == Op::Interstitial) {
        // The counter moves for every request past the first three gates, the low-end one included.
        const bool counted = gate == Gate::None || gate == Gate::StoredRemoveAds || gate == Gate::LowEnd;
        EXPECT_EQ(w.InterstitialCallCount(), counted ? 1 : 0);
        EXPECT_EQ(Lines("Interstitial Call Count: 1"), counted ? 1 : 0);
        // The single request of this cell is number 1, which the low-end rule counts and then
        // skips. The other closed gates refuse earlier and write neither line.
        EXPECT_EQ(Lines("Skipped Interstitial"), gate == Gate::LowEnd ? 1 : 0);
      }
    }
  }
}

TEST_F(AdWrapperTest, TheLowEndRuleShowsEveryThirdCountedRequest) {
  Start("[" + ServicesObject(R"("showAppOpen": false)") + "]");
  RunPastInit();
  AD_Wrapper& w = Wrapper();
  AdController& c = Controller();
  w.isLowEndDevice = true;
  LogSink::Clear();
  std::vector<bool> shown;
  // The result is recorded before FinishAd, which would end the ad and hide it from the check.
  // Finishing also clears the way for the next request, and 0.3 s gives the 0.2 s load time to
  // complete.
  auto request = [&] {
    w.ShowInterstitial();
    shown.push_back(c.IsShowing(AdFormat::Interstitial));
    c.FinishAd();
    RunSeconds(0.3f);  // the next interstitial loads
  };
  request();
  request();
  SetNetwork(false);
  w.ShowInterstitial();  // refused by a gate: does not shift the rule
  SetNetwork(true);
  // These are counted requests 3 to 6, as the refused one took no number. Requests 3 and 6 are
  // shown, 4 and 5 skipped, which gives the pattern checked below.
  for (int i = 0; i < 4; ++i) request();
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(Lines("Interstitial Call Count: " + std::to_string(n)), 1) << n;
  // Seven calls were made but one was refused by the network gate, so a line with 7 would mean
  // that refused requests are counted as well.
  EXPECT_EQ(Lines("Interstitial Call Count: 7"), 0);
  // Six counted requests less the two shown leave four skipped.
  EXPECT_EQ(Lines("Skipped Interstitial"), 4);
}

TEST_F(AdWrapperTest, InitialisationClearsTheLowEndFlagSetInTheScene) {
  Start("[" + ServicesObject(R"("showAppOpen": false, "isLowEndDevice": true)") + "]");
  // One second is still inside the facade's two-second start-up delay, so the flag from the scene
  // is in force for the first request.
  RunSeconds(1);
  EXPECT_TRUE(Wrapper().isLowEndDevice);
  EXPECT_FALSE(Wrapper().adsInitialized);
  Wrapper().ShowInterstitial();
  EXPECT_TRUE(LogSink::Contains("Skipped Interstitial"));
  RunPastInit();
  EXPECT_TRUE(Wrapper().adsInitialized);
  EXPECT_FALSE(Wrapper().isLowEndDevice);
  Wrapper().ShowInterstitial();
  // Under the low-end rule a second request would be skipped, so an ad on screen here proves that
  // the flag no longer has any effect.
  EXPECT_TRUE(Controller().IsShowing(AdFormat::Interstitial)) << "the second request is shown";
}

TEST_F(AdWrapperTest, TheTopBannerFollowsTheAppOpenAdOrTakesItsPlace) {
  struct Case {
    const char* name;
    std::string wrapper;
    std::string simulation;
    bool removeAdsRemote;
    bool removeAdsStored;
    bool appOpenShown;
    bool banner;
    std::string remote = kAllAdsOn;
    bool bannerAtOnce = false;  // requested with the initialisation, not after an app-open ad
  };
  // With showFailRate 1 the app-open ad is never shown, yet the banner still follows: a failed
  // show releases it just as a closed ad does. In the last two cases the remote text has no
  // AppopenAd member, which reads as off, so the banner, if its own switch is on, is requested
  // straight away.
  const Case cases[] = {
      {"app-open then banner", R"("showAppOpen": true, "showBanner": true)", "", false, false, true, true},
      {"no app-open wanted", R"("showAppOpen": false, "showBanner": true)", "", false, false, false, false},
      {"remote RemoveAds", R"("showAppOpen": true, "showBanner": true)", "", true, false, false, false},
      {"no banner wanted", R"("showAppOpen": true, "showBanner": false)", "", false, false, true, false},
      {"stored RemoveAds", R"("showAppOpen": true, "showBanner": true)", "", false, true, true, false},
      {"app-open fails to show", R"("showAppOpen": true, "showBanner": true)", R"(, "showFailRate": 1)", false,
       false, false, true},
      {"remote app-open off: banner in its place", R"("showAppOpen": true, "showBanner": true)", "", false, false,
       false, true, R"({"ADS_ANDROID": {"BannerAd": true, "InterstitialAd": true}})", true},
      {"remote app-open and banner off", R"("showAppOpen": true, "showBanner": true)", "", false, false, false,
       false, R"({"ADS_ANDROID": {"InterstitialAd": true}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAdsSettings(c.simulation);
    WriteRemote(c.removeAdsRemote ? R"({"ADS_ANDROID": {"RemoveAds": true, "BannerAd": true, "AppopenAd": true}})"
                                  : c.remote);
    Start("[" + ServicesObject(c.wrapper) + "]");
    // Set after Start but before the facade initialises, so start-up already sees it. The app-open
    // ad ignores the stored value and still shows; the banner after it is stopped.
    if (c.removeAdsStored) ActiveStore().SetInt("RemoveAds", 1);
    // The facade waits 2 s, initialisation takes 0.1 s and the load 0.2 s, so an app-open ad
    // appears at about 2.3 s and is still running its one second when checked at 2.4 s.
    RunSeconds(2.4f);  // initialised, app-open loaded
    EXPECT_EQ(Controller().IsShowing(AdFormat::AppOpen), c.appOpenShown);
    EXPECT_EQ(Controller().IsShowing(AdFormat::Banner), c.bannerAtOnce) << "a banner only after the app-open ad closes";
    // This brings the clock to 3.9 s. The app-open ad ends at about 3.3 s and the banner needs 0.2
    // s more to load, so both have happened with some margin.
    RunSeconds(1.5f);  // the app-open ad closes by itself; a banner loads
    EXPECT_EQ(Controller().IsShowing(AdFormat::Banner), c.banner);
    EXPECT_EQ(Controller().ShownCount(AdFormat::AppOpen), c.appOpenShown ? 1 : 0);
  }
}

TEST_F(AdWrapperTest, ARewardedCompletionRunsOncePerWatchedVideoOnly) {
  Start("[" + ServicesObject(R"("showAppOpen": false)") + "]");
  RunPastInit();
  int done = 0;
  Wrapper().ShowRewarded([&] { ++done; });
  // A rewarded ad runs for 1 s, so 1.1 s lets it play to its end and pay.
  RunSeconds(1.1f);
  EXPECT_EQ(done, 1);
  RunSeconds(0.3f);
  Wrapper().ShowRewarded([&] { ++done; });
  // Closing right after the request ends the ad before its second is over. The two seconds that
  // follow would expose a completion that still ran late.
  Controller().CloseAd();
  RunSeconds(2);
  EXPECT_EQ(done, 1) << "left early";
  SetNetwork(false);
  Wrapper().ShowRewarded([&] { ++done; });
  RunSeconds(2);
  EXPECT_EQ(done, 1) << "refused by a gate";

  // Scene data names the completion as a binding: here the reward manager's delivery.
  SetNetwork(true);
  // The pending reward has to be set before the ad pays, because VideoRewardSuccess grants
  // whatever request is pending and nothing when there is none.
  KestrelAdsManager::Instance()->ShowRewardedVideo(KestrelAdsManager::RewardType::Coins);
  // The binding names the object by ref, then the component on it and the method to call. The
  // facade has to resolve it to the manager's delivery, as it would for a callback set in scene
  // data.
  Value binding = Value::Object();
  Value target = Value::Object();
  target.Set("ref", "AdServices");
  binding.Set("target", target);
  binding.Set("component", "KestrelAdsManager");
  binding.Set("method", "VideoRewardSuccess");
  const MethodInfo* m = AD_Wrapper::StaticType().FindMethod("ShowRewarded");
  ASSERT_NE(m, nullptr);
  ReadContext ctx;
  ASSERT_TRUE(m->call(&Wrapper(), &binding, ctx)) << ctx.error;
  // Completes the ad without waiting out its second. The balance going from 0 to 500 shows that
  // the binding reached the manager.
  Controller().FinishAd();
  EXPECT_EQ(ActiveStore().GetInt("TotalCoins", 0), 500);
}

TEST_F(AdWrapperTest, ALaterFacadeRemovesItselfAndAFacadeGoneLeavesRoomForTheNext) {
  Start("[" + ServicesObject(R"("showAppOpen": false)") + "]");
  AD_Wrapper* first = &Wrapper();
  GameObject* other = world().CreateGameObject("Other");
  auto* second = other->AddComponent<AD_Wrapper>();
  EXPECT_EQ(AD_Wrapper::instance.Get(), first);
  EXPECT_FALSE(second->IsInvoking("InitializeADS")) << "the copy schedules nothing";
  EXPECT_TRUE(first->IsInvoking("InitializeADS"));
  // The copy is still in the world until a frame has run, and then its whole object is gone, not
  // just the component.
  Frames(1);
  EXPECT_EQ(world().Find("Other"), nullptr);

  Destroy(first);
  Frames(1);
  // A destroyed facade must empty the static reference; otherwise the third one would take itself
  // for a copy and remove itself.
  EXPECT_TRUE(AD_Wrapper::instance.IsEmpty());
  GameObject* later = world().CreateGameObject("Later");
  auto* third = later->AddComponent<AD_Wrapper>();
  EXPECT_EQ(AD_Wrapper::instance.Get(), third);
  EXPECT_TRUE(third->IsInvoking("InitializeADS"));
}

TEST_F(AdWrapperTest, MissingHolderOrControllerSkipsTheRequest) {
  Start(R"([{"name": "OnlyFacade", "components": [{"type": "AD_Wrapper", "showAppOpen": true}]}])");
  RunPastInit();  // InitializeADS finds no controller
  AD_Wrapper& w = Wrapper();
  w.ShowInterstitial();
  w.ShowBanner(AdPosition::Top, AdSize::Banner);
  w.ShowAppOpen();
  w.ShowRewarded([] { FAIL() << "no ad can pay"; });
  w.ShowRewardedInterstitial(nullptr);
  w.ShowMREC(AdPosition::Center);
  w.HideBanner();
  w.HideMREC();
  // Called directly because nothing initialises without a controller. The scene asks for an
  // app-open ad, so this path also has to cope with the missing controller.
  w.OnAdsInitialized();
  EXPECT_EQ(w.InterstitialCallCount(), 0) << "no switch holder: refused at the switch gate";

  // This scene has the switch holder but no controller. The count of 1 shows that counting comes
  // before the controller is used.
  Start(R"([{"name": "NoController", "components": [{"type": "RemoteConfigHandler"}, {"type": "AD_Wrapper"}]}])");
  RunPastInit();
  Wrapper().ShowInterstitial();
  EXPECT_EQ(Wrapper().InterstitialCallCount(), 1) << "the gates passed; only the show is skipped";
}

TEST_F(AdWrapperTest, StatusMessagesShowOnlyInTestMode) {
  for (bool testMode : {false, true}) {
    Start(R"([{"name": "F", "components": [{"type": "AD_Wrapper", "isTestMode": )" +
          std::string(testMode ? "true" : "false") + R"(, "statusText": {"ref": "Label", "component": "Text"}}]},
              {"name": "Label", "components": [{"type": "Text", "text": "-"}]}])");
    Wrapper().ShowStatus("Ads ready");
    // The label starts as "-", so an unchanged label can be told from one that was written to.
    EXPECT_EQ(world().Find("Label")->GetComponent<Text>()->text, testMode ? "Ads ready" : "-");
    Wrapper().statusText = nullptr;
    Wrapper().ShowStatus("no label");  // an empty label is skipped
  }
}

}  // namespace
}  // namespace aq::test
