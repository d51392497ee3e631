// The remote switches: what each "ADS_ANDROID" text does to the seven switches, test
// mode, the one-line log of the fetched text, key reads, and one registered holder.
#include "ads/remote_config_handler.h"

#include <algorithm>

#include "ads/ads_fixture.h"

namespace aq::test {
namespace {

// Runs the switch holder against a remote.json written by each test and compares its seven
// switches with the expected set. StartWith loads a scene with one holder and waits for the fetch,
// then Read copies the switches into a Switches value that can be compared and printed as a whole.
// The scene normally starts with all switches on, so an applied configuration, which turns missing
// members off, differs from a rejected one, which changes nothing. Tests that fetch again rewrite
// the file first and then run a frame for the answer.
struct Switches {
  bool remove, banner, interstitial, rewarded, rewardedInterstitial, mrec, appOpen;
  bool operator==(const Switches&) const = default;
};

// The order must match the fields of Switches. All seven are bool, so two swapped values would
// compile and only show as wrong test results.
Switches Read(const RemoteConfigHandler& h) {
  return {h.RemoveAds, h.BannerAd, h.InterstitialAd, h.RewardedAd, h.RewardedInterstitialAd, h.MRECAd, h.AppOpenAd};
}

// Lives in the namespace of Switches so that GoogleTest finds it and prints named switches on a
// mismatch instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const Switches& s) {
  return o << "{remove " << s.remove << ", banner " << s.banner << ", interstitial " << s.interstitial << ", rewarded "
           << s.rewarded << ", rewarded-interstitial " << s.rewardedInterstitial << ", mrec " << s.mrec
           << ", app-open " << s.appOpen << "}";
}

// Counts from the last LogSink::Clear, so a test has to clear the log before the step whose errors
// it wants to count.
int ErrorLines() {
  return static_cast<int>(
      std::count_if(LogSink::Lines().begin(), LogSink::Lines().end(), [](const LogLine& l) { return l.isError; }));
}

// Scene values: every switch on, so "unchanged" and "off" tell apart.
const std::string kAllOnInScene =
    R"("BannerAd": true, "InterstitialAd": true, "RewardedAd": true, "RewardedInterstitialAd": true,
       "AppOpenAd": true, "MRECAd": true, "RemoveAds": true)";

class RemoteConfigHandlerTest : public AdsFixture {
 protected:
  // The fields follow a comma in the JSON, so the text must not be empty. The log is cleared
  // before Start so that errors from the first fetch are counted.
  void StartWith(const std::string& holderFields = kAllOnInScene) {
    LogSink::Clear();
    Start(R"([{"name": "Holder", "components": [{"type": "RemoteConfigHandler", )" + holderFields + "}]}]");
    Frames(2);  // Start asks for the configuration; the file answer arrives on the next frame
  }
};

TEST_F(RemoteConfigHandlerTest, TheFetchedTextSetsTheSwitches) {
  const Switches allOn{true, true, true, true, true, true, true};
  const Switches allOff{false, false, false, false, false, false, false};
  struct Case {
    const char* name;
    std::string remote;  // the remote.json file; empty: no file (a failed fetch)
    Switches want;
    int errors;  // error lines written while applying (not counting a failed fetch's own line)
  };
  // Three outcomes show up here. A usable object sets each switch, with missing or non-boolean
  // members read as false. An empty object or a missing key turns all of them off without an
  // error. A value that is no object, cannot be parsed, or is too deep or too long leaves the
  // scene values on and writes one error line. Member names must match exactly: "MRECAd" is
  // ignored because the key is "MrecAd".
  const Case cases[] = {
      {"object", R"({"ADS_ANDROID": {"RemoveAds": false, "BannerAd": true, "InterstitialAd": false, "RewardedAd": true,
                     "RewardedInterstitialAd": false, "MrecAd": true, "AppopenAd": true}})",
       {false, true, false, true, false, true, true}, 0},
      {"empty object", R"({"ADS_ANDROID": {}})", allOff, 0},
      {"empty object as text", R"({"ADS_ANDROID": "{}"})", allOff, 0},
      {"no key", R"({"OTHER": {"BannerAd": true}})", allOff, 0},
      {"object as text", R"({"ADS_ANDROID": "{\"BannerAd\": true, \"InterstitialAd\": true}"})",
       {false, true, true, false, false, false, false}, 0},
      {"non-boolean values and unknown members",
       R"({"ADS_ANDROID": {"BannerAd": "yes", "InterstitialAd": 1, "RewardedAd": null, "MRECAd": true,
                           "AppopenAd": true, "Extra": [1, 2]}})",
       {false, false, false, false, false, false, true}, 0},
      {"array", R"({"ADS_ANDROID": [true, true]})", allOn, 1},
      {"number", R"({"ADS_ANDROID": 42})", allOn, 1},
      {"text that is not JSON", R"({"ADS_ANDROID": "{\"BannerAd\": tr"})", allOn, 1},
      {"too deeply nested", R"({"ADS_ANDROID": "{\"a\": [[[[[[[[[[[[]]]]]]]]]]]]}"})", allOn, 1},
      {"too long", R"({"ADS_ANDROID": "{\"pad\": \")" + std::string(70000, 'x') + R"(\"}"})", allOn, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRemote(c.remote);
    StartWith();
    EXPECT_EQ(Read(Holder()), c.want);
    EXPECT_EQ(ErrorLines(), c.errors);
    // Set after a rejected text too, so code waiting for the holder is not held up by a bad reply.
    EXPECT_TRUE(Holder().isInitialized);
  }
}

TEST_F(RemoteConfigHandlerTest, AFailedFetchAppliesTheEmptyConfiguration) {
  // SetUp has already written a good file, so it has to go before the scene starts for the first
  // fetch to fail.
  std::filesystem::remove(assetDir_ / "config" / "remote.json");
  StartWith();
  EXPECT_TRUE(LogSink::Contains("Remote config: the fetch from"));
  EXPECT_EQ(Read(Holder()), (Switches{false, false, false, false, false, false, false}));
  EXPECT_TRUE(Holder().isInitialized);
}

TEST_F(RemoteConfigHandlerTest, TestModeKeepsTheSceneValues) {
  // Applied normally, this empty object would turn all seven switches off, so switches that stay
  // on prove it was not used.
  WriteRemote(R"({"ADS_ANDROID": {}})");
  StartWith(kAllOnInScene + R"(, "isTestMode": true)");
  EXPECT_EQ(Read(Holder()), (Switches{true, true, true, true, true, true, true}));
  EXPECT_TRUE(Holder().isInitialized);
  EXPECT_FALSE(LogSink::Contains("{}")) << "nothing is read, so nothing is logged";
}

TEST_F(RemoteConfigHandlerTest, TheFetchedTextIsLoggedOnOneLineAndEveryFetchAppliesAgain) {
  // The inner text holds a line break after the colon. The log shows a space in its place, while
  // the switch is still read as true.
  WriteRemote(R"({"ADS_ANDROID": "{\"BannerAd\":\ntrue}"})");
  StartWith();
  EXPECT_TRUE(LogSink::Contains(R"({"BannerAd": true})"));
  EXPECT_TRUE(Holder().BannerAd);
  // BannerAd is absent from the second file and must go off: each fetch sets all the switches anew
  // and does not merge with the last one.
  WriteRemote(R"({"ADS_ANDROID": {"InterstitialAd": true}})");
  Holder().FetchConfiguration();
  Frames(1);
  EXPECT_FALSE(Holder().BannerAd);
  EXPECT_TRUE(Holder().InterstitialAd);
}

TEST_F(RemoteConfigHandlerTest, ABrokenSwitchReplyNeverReplacesTheGoodConfiguration) {
  // Version marks which configuration is in use, as it is no switch and nothing else here changes
  // it.
  WriteRemote(R"({"ADS_ANDROID": {"BannerAd": true}, "Version": 1})");
  StartWith();
  ASSERT_TRUE(Holder().BannerAd);
  // The file itself is valid JSON and only the text inside ADS_ANDROID is cut off. The whole reply
  // must still be refused, so Version 2 may not come through either.
  WriteRemote(R"({"ADS_ANDROID": "{\"BannerAd\": tr", "Version": 2})");
  LogSink::Clear();
  Holder().FetchConfiguration();
  Frames(1);
  EXPECT_EQ(ErrorLines(), 1);
  EXPECT_TRUE(LogSink::Contains("ADS_ANDROID is not a JSON object of ad switches"));
  EXPECT_TRUE(Holder().BannerAd);
  const RemoteConfigClient* client = RemoteConfigClient::Current();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->Config().GetJson("Version"), "1") << "the good configuration stays in use (and cached)";
}

TEST_F(RemoteConfigHandlerTest, LoadKeyValueReadsBooleansOfTheCurrentConfiguration) {
  WriteRemote(R"({"On": true, "Off": false, "Text": "true"})");
  StartWith("\"isTestMode\": false");
  const RemoteConfigHandler& h = Holder();
  // The first argument is the value returned for an absent key. A key that exists ignores it, so
  // "Off" reads false although true is passed.
  EXPECT_TRUE(h.LoadKeyValue(false, "On"));
  EXPECT_FALSE(h.LoadKeyValue(true, "Off"));
  EXPECT_FALSE(h.LoadKeyValue(true, "Text")) << "a key that holds no boolean reads false";
  EXPECT_TRUE(h.LoadKeyValue(true, "Absent"));
  EXPECT_FALSE(h.LoadKeyValue(false, "Absent"));
}

TEST_F(RemoteConfigHandlerTest, OneHolderIsRegisteredAndListens) {
  StartWith();
  RemoteConfigClient* client = RemoteConfigClient::Current();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->SubscriberCount(), 1u);
  RemoteConfigHandler* first = &Holder();
  world().CreateGameObject("Copy")->AddComponent<RemoteConfigHandler>();
  // Gives the copy time to remove itself, and would also let it subscribe if it wrongly got as far
  // as Start.
  Frames(2);
  EXPECT_EQ(world().Find("Copy"), nullptr);
  EXPECT_EQ(RemoteConfigHandler::Instance.Get(), first);
  EXPECT_EQ(client->SubscriberCount(), 1u) << "the copy never subscribed";
  Destroy(world().Find("Holder"));
  Frames(1);
  // A subscription left behind would have the client call into a destroyed holder on the next
  // fetch.
  EXPECT_EQ(client->SubscriberCount(), 0u) << "a destroyed holder unsubscribes";
  EXPECT_TRUE(RemoteConfigHandler::Instance.IsEmpty());
}

}  // namespace
}  // namespace aq::test
