// The ad controller in a running engine: initialisation, reward and close actions, the
// app-open ad, banners on screen, full-screen ads taking the game's input, one live
// controller.
#include "platform/packages/ads/ad_controller.h"

#include <filesystem>
#include <fstream>

#include "platform/core/screen.h"
#include "platform/input/input_system.h"
#include "platform/services/services.h"
#include "platform/ui/pointer_router.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Target of the scene's button. Its count shows whether a press got through to the game or was
// taken by an ad.
class Counter : public Behaviour {
  AQ_COMPONENT(Counter)
  int presses = 0;
  void Press() { ++presses; }
};
AQ_DEFINE_TYPE(Counter, Behaviour)
void Counter::Reflect(TypeBuilder<Counter>& t) { t.Field("presses", &Counter::presses).Method("Press", &Counter::Press); }

// Tests call Start for a running engine with ad settings in place, then move time on with
// RunSeconds. Waits are chosen just short of or just past the times written by WriteAdsSettings.
class AdControllerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<Counter>();
    // The banner checks use this size directly: 640 is the middle, 1280 and 720 are the right and
    // bottom edges.
    Screen::SetSize(1280, 720);
  }

  // Fast ads: init 0.1 s, loads 0.2 s, full-screen ads 1 s.
  void WriteAdsSettings(const std::string& simulationExtra = "") {
    // The ids are written under the key of the platform the test runs on, so the same test finds
    // its settings on each of them.
    const std::string p(AdNetworkSettings::PlatformKey());
    std::string units;
    // Every format gets an id, such as "test-banner". The comma goes in front of each entry but
    // the first, which keeps the JSON valid.
    for (const char* f : {"interstitial", "rewarded", "rewarded-interstitial", "app-open", "banner", "mrec"})
      units += std::string(units.empty() ? "" : ",") + "\"" + f + "\": {\"" + p + "\": \"test-" + f + "\"}";
    std::filesystem::create_directories(assetDir_ / "config");
    // The extra text is pasted inside the "simulation" object after its last entry, so it has to
    // begin with a comma, as in , "showFailRate": 1.
    std::ofstream(assetDir_ / "config" / "ads.json")
        << R"({"appId": {")" << p << R"(": "test-app"}, "adUnits": {)" << units
        << R"(}, "simulation": {"initSeconds": 0.1, "loadSeconds": 0.2, "showSeconds": {"interstitial": 1,
           "rewarded": 1, "rewarded-interstitial": 1, "app-open": 1})" << simulationExtra << "}}";
  }

  // Replaces the running engine with a new one. A controller reference from an earlier call must
  // not be used after this. The settings and the scene are on disk before the engine starts.
  AdController& Start(const std::string& simulationExtra = "") {
    engine_.reset();  // one engine at a time
    WriteAdsSettings(simulationExtra);
    WriteScene("S", R"([
      {"name": "Ads", "components": [{"type": "AdController"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "Counter"}],
       "children": [{"name": "Button", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
          {"type": "Button", "onClick": [{"target": {"ref": "Canvas"}, "component": "Counter", "method": "Press"}]}]}]}
    ])");
    StartEngine();
    // The connection is forced on before the scene starts, so loads do not depend on the network
    // of the machine running the test.
    Services::Get().GetNetwork().SetOverride(true);
    EXPECT_TRUE(engine().Start("S"));
    Frames(1);
    AdController* c = AdController::Instance();
    EXPECT_NE(c, nullptr);
    return *c;
  }

  // Presses the scene's button at its centre; true when the press reached it.
  bool PressSceneButton() {
    Counter* counter = world().Find("Canvas")->GetComponent<Counter>();
    const int before = counter->presses;
    // The object is looked up and its rectangle computed on each call, so the press always lands
    // on the button's present centre.
    Rect r = world().FindByPath("Canvas/Button", true)->GetComponent<RectTransform>()->ScreenRect(Screen::size());
    // The click goes straight to the router and not through InputSystem. While an ad is up, a miss
    // therefore shows that the ad itself covers the button, not just that input is blocked.
    PointerRouter::Click(world(), r.center(), Screen::size());
    // Exactly one more press is required, so a click delivered twice counts as a failure too.
    return counter->presses == before + 1;
  }
};

TEST_F(AdControllerTest, InitialisationRunsItsActionOnceAndLaterActionsOnTheNextFrame) {
  AdController& c = Start();
  int first = 0, second = 0;
  c.Initialize([&] { ++first; });
  // A second call while the first is still under way does not replace its action. Both are kept
  // and each runs once, hence the count of 2.
  c.Initialize([&] { ++first; });
  // Initialisation takes 0.1 s: at 0.05 s nothing has run, and at 0.15 s both actions have.
  RunSeconds(0.05f);
  EXPECT_EQ(first, 0);
  RunSeconds(0.1f);
  EXPECT_EQ(first, 2);
  EXPECT_TRUE(c.IsInitialized());
  c.Initialize([&] { ++second; });
  EXPECT_EQ(second, 0) << "not from inside the call";
  Frames(1);
  EXPECT_EQ(second, 1);
  // The extra second gives an action that was wrongly kept a chance to run again.
  RunSeconds(1);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST_F(AdControllerTest, ARewardedVideoPaysOnceWhenWatchedAndNeverWhenLeftEarly) {
  AdController& c = Start();
  int rewards = 0;
  // This action is dropped along with the failed request. The count is still 0 late in the next
  // show and only 1 after it, so it never runs.
  c.ShowRewardedAd([&] { ++rewards; });
  EXPECT_TRUE(LogSink::Contains("no rewarded video is ready")) << "none ready: an error line and a load";
  EXPECT_FALSE(c.IsShowing(AdFormat::RewardedVideo));
  RunSeconds(0.25f);
  ASSERT_TRUE(c.IsReady(AdFormat::RewardedVideo));

  c.ShowRewardedAd([&] { ++rewards; });
  EXPECT_TRUE(c.IsShowing(AdFormat::RewardedVideo));
  // The video lasts 1 s: at 0.9 s it has not paid yet, and at 1.1 s it has paid and closed.
  RunSeconds(0.9f);
  EXPECT_EQ(rewards, 0);
  RunSeconds(0.2f);
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(c.IsShowing(AdFormat::RewardedVideo));

  RunSeconds(0.25f);  // reloaded after it closed
  ASSERT_TRUE(c.IsReady(AdFormat::RewardedVideo));
  c.ShowRewardedAd([&] { ++rewards; });
  c.CloseAd();
  // Waiting past the video's full length shows that closing early cancels the reward instead of
  // delaying it.
  RunSeconds(2);
  EXPECT_EQ(rewards, 1) << "left early: no reward";
  EXPECT_EQ(c.RewardCount(AdFormat::RewardedVideo), 1);
  // Both videos that opened are counted, including the one left early. The request made with
  // nothing ready is not.
  EXPECT_EQ(c.ShownCount(AdFormat::RewardedVideo), 2);
}

TEST_F(AdControllerTest, ARewardedInterstitialIsOnlyLoadedWhenAskedOrAfterOneWasShown) {
  AdController& c = Start();
  int rewards = 0;
  c.ShowRewardedInterstitial([&] { ++rewards; });
  // A load takes 0.2 s, so half a second would be enough for one to finish if the request had
  // started it.
  RunSeconds(0.5f);
  EXPECT_FALSE(c.IsReady(AdFormat::RewardedInterstitial)) << "none ready: a status line only, no load";
  EXPECT_TRUE(LogSink::Contains("no rewarded interstitial is ready"));
  c.RequestRewardedInterstitial();
  RunSeconds(0.25f);
  c.ShowRewardedInterstitial([&] { ++rewards; });
  // The ad ends at once as if watched to its end, and the reward is paid inside the call, with no
  // frame in between.
  c.FinishAd();
  EXPECT_EQ(rewards, 1);
  RunSeconds(0.25f);
  EXPECT_TRUE(c.IsReady(AdFormat::RewardedInterstitial)) << "the next one is loaded after a show";
}

TEST_F(AdControllerTest, TheAppOpenAdShowsWhenLoadedAndItsCloseActionRunsOnCloseOrFailedShow) {
  {
    // Each block starts its own engine, so the controller reference and the counter are kept local
    // to it.
    AdController& c = Start();
    int closed = 0;
    c.RequestAndLoadAppOpenAd([&] { ++closed; });
    // The load takes 0.2 s and the ad opens without a separate show call. It then lasts 1 s, so it
    // is gone at 1.25 s.
    RunSeconds(0.25f);
    EXPECT_TRUE(c.IsShowing(AdFormat::AppOpen));
    RunSeconds(1);
    EXPECT_FALSE(c.IsShowing(AdFormat::AppOpen));
    EXPECT_EQ(closed, 1);
  }
  {
    // A rate of 1 makes every show fail. The load still succeeds, so this reaches the failed show
    // and not the failed load of the next block.
    AdController& c = Start(R"(, "showFailRate": 1)");
    int closed = 0;
    c.RequestAndLoadAppOpenAd([&] { ++closed; });
    RunSeconds(0.25f);
    EXPECT_EQ(closed, 1) << "a failed show also runs the close action";
    EXPECT_EQ(c.ShownCount(AdFormat::AppOpen), 0);
  }
  {
    AdController& c = Start(R"(, "loadFailRate": 1)");
    int closed = 0;
    c.RequestAndLoadAppOpenAd([&] { ++closed; });
    RunSeconds(1);
    EXPECT_EQ(closed, 0) << "a failed load runs nothing";
    c.ShowAppOpenAd();
    EXPECT_FALSE(c.IsShowing(AdFormat::AppOpen));
  }
}

TEST_F(AdControllerTest, AFullScreenAdTakesThePressesUntilItCloses) {
  AdController& c = Start();
  // Pressing the button before the ad opens proves that it works, so the miss further down can be
  // put down to the ad.
  ASSERT_TRUE(PressSceneButton());
  c.RequestInterstitial();
  RunSeconds(0.25f);
  c.ShowInterstitial();
  ASSERT_TRUE(AdController::FullScreenAdShown());
  ASSERT_NE(InputSystem::Current(), nullptr);
  EXPECT_TRUE(InputSystem::Current()->IsBlocked()) << "keys, pads and touch controls are held back too";
  EXPECT_FALSE(PressSceneButton());
  // The marked test ad has its own close button, which a player's press reaches through
  // the blocked input (as the window delivers it), while the game's controls get nothing.
  GameObject* close = world().FindByPath("AdCanvas/Interstitial/Close", false);
  ASSERT_NE(close, nullptr);
  // The close button's centre is worked out from its real rectangle, so the test does not depend
  // on where the ad places it.
  const Vector2 centre = close->GetComponent<RectTransform>()->ScreenRect(Screen::size()).center();
  InputSystem& input = *InputSystem::Current();
  input.PointerDown(3, centre);
  Frames(1);
  // The ad's button sees this press, but to the game no mouse button is down.
  EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
  EXPECT_TRUE(AdController::FullScreenAdShown()) << "a button clicks when the press ends";
  input.PointerUp(3, centre);
  Frames(1);
  EXPECT_FALSE(AdController::FullScreenAdShown());
  EXPECT_FALSE(InputSystem::Current()->IsBlocked());
  EXPECT_TRUE(PressSceneButton()) << "presses reach the game again at once";
}

TEST_F(AdControllerTest, ABannerTakesItsPlaceAndIsReplacedOrRemoved) {
  AdController& c = Start();
  c.RequestBanner(AdPosition::Top, AdSize::Banner);
  EXPECT_FALSE(c.IsShowing(AdFormat::Banner)) << "shown once loaded";
  RunSeconds(0.25f);
  ASSERT_TRUE(c.IsShowing(AdFormat::Banner));
  ASSERT_EQ(c.Views().size(), 1u);
  // The rectangle is copied out, since the list of views changes with the next request.
  const Rect top = c.Views()[0].screenRect;
  EXPECT_NEAR(top.y, 0, 0.5f) << "at the top edge";
  EXPECT_NEAR(top.x + top.width / 2, 640, 0.5f) << "centred";
  // Only the proportion of 320 x 50 is checked, not the size in pixels.
  EXPECT_NEAR(top.width / top.height, 320.0f / 50.0f, 0.01f);
  EXPECT_TRUE(PressSceneButton()) << "a banner does not take presses";

  c.RequestBanner(AdPosition::BottomRight, AdSize::Banner);
  RunSeconds(0.25f);
  ASSERT_EQ(c.Views().size(), 1u) << "one banner at a time";
  const Rect br = c.Views()[0].screenRect;
  EXPECT_NEAR(br.x + br.width, 1280, 0.5f);
  EXPECT_NEAR(br.y + br.height, 720, 0.5f);

  // The mrec has a place of its own: it joins the banner instead of replacing it, so there are two
  // views.
  c.RequestMrec(AdPosition::Center);
  RunSeconds(0.25f);
  EXPECT_EQ(c.Views().size(), 2u);
  c.DestroyBanner();
  c.DestroyMrec();
  EXPECT_TRUE(c.Views().empty());
  // The list of views is empty at once, but the banner's object is looked for only after a frame
  // has run.
  Frames(1);
  EXPECT_EQ(world().FindByPath("AdCanvas/Banner", true), nullptr);
}

TEST_F(AdControllerTest, ASecondControllerRemovesItselfAndTheFirstStaysLive) {
  AdController& first = Start();
  GameObject* copy = world().CreateGameObject("Copy");
  // The second controller takes its whole object with it, not just the component, which is why
  // "Copy" can no longer be found.
  copy->AddComponent<AdController>();
  Frames(1);
  EXPECT_EQ(world().Find("Copy"), nullptr);
  EXPECT_EQ(AdController::Instance(), &first);
  Destroy(world().Find("Ads"));
  Frames(1);
  // Instance returns null once the live controller is destroyed, so callers have to check it. The
  // static FullScreenAdShown can be asked without one.
  EXPECT_EQ(AdController::Instance(), nullptr);
  EXPECT_FALSE(AdController::FullScreenAdShown()) << "no controller is harmless";
}

TEST_F(AdControllerTest, MissingSettingsAreReportedAndEveryLoadFails) {
  // Start is not used here, so no ads.json is written and the controller comes up without
  // settings.
  WriteScene("S", R"([{"name": "Ads", "components": [{"type": "AdController"}]}])");
  StartEngine();
  // With the connection forced on, the load can be expected to fail for its missing id and not for
  // being offline.
  Services::Get().GetNetwork().SetOverride(true);
  ASSERT_TRUE(engine().Start("S"));
  EXPECT_TRUE(LogSink::Contains("Ads settings:"));
  AdController* c = AdController::Instance();
  ASSERT_NE(c, nullptr);
  c->RequestInterstitial();
  RunSeconds(1.1f);
  EXPECT_FALSE(c->IsReady(AdFormat::Interstitial));
  EXPECT_TRUE(LogSink::Contains("interstitial failed to load: no ad unit id"));
}

}  // namespace
}  // namespace aq::test
