// Reward requests and delivery: the single pending slot, the coins grant, the manager
// kept across scene loads while later copies remove themselves, the free-download bonus.
#include "ads/kestrel_ads_manager.h"

#include <limits>

#include "ads/ads_fixture.h"
#include "ads/call_ads.h"
#include "platform/scene/scene_system.h"
#include "platform/store/active_store.h"

namespace aq::test {
namespace {

using RewardType = KestrelAdsManager::RewardType;

// The scene holds only the manager and the buttons, with no facade or controller, so no ad plays
// here. The tests call VideoRewardSuccess themselves in place of a finished video.
class RewardTest : public AdsFixture {
 protected:
  void StartRewards() {
    Start(R"([{"name": "Rewards", "components": [{"type": "KestrelAdsManager"}]},
              {"name": "Buttons", "components": [{"type": "CallAds", "freeDownloadUrl": "https://apequake.example/other"}]}])");
  }
  static CallAds& Buttons() { return *World::Current().Find("Buttons")->GetComponent<CallAds>(); }
};

TEST_F(RewardTest, TheLatestRequestIsPendingAndOneDeliveryGrantsItOnce) {
  StartRewards();
  KestrelAdsManager& m = *KestrelAdsManager::Instance();
  ActiveStore().SetInt("TotalCoins", 1000);
  Buttons().CallRewardedAds();
  Buttons().CallRewardedAds();
  EXPECT_EQ(m.CurrentRewardType(), RewardType::Coins);
  // Only one slot exists, so the second press overwrote the first. This call grants 500 coins and
  // empties the slot; the next one finds None and grants nothing.
  m.VideoRewardSuccess();
  m.VideoRewardSuccess();
  EXPECT_EQ(ActiveStore().GetInt("TotalCoins", 0), 1500) << "two presses, two deliveries: one grant";
  EXPECT_EQ(m.CurrentRewardType(), RewardType::None);

  Buttons().CallRewardedAds();
  // The unlock request replaces the coins request that was still pending, so those coins are never
  // paid, as the unchanged balance of 1500 shows.
  Buttons().CallUnlockGorilla();
  EXPECT_EQ(m.CurrentRewardType(), RewardType::Unlock);
  m.VideoRewardSuccess();  // its screen is not live: nothing granted, the request consumed
  EXPECT_EQ(m.CurrentRewardType(), RewardType::None);
  EXPECT_EQ(ActiveStore().GetInt("TotalCoins", 0), 1500);

  LogSink::Clear();
  m.VideoRewardSuccess();
  EXPECT_TRUE(LogSink::Contains("VideoRewardSuccess here")) << "nothing pending: the line, nothing else";
  EXPECT_EQ(ActiveStore().GetInt("TotalCoins", 0), 1500);

  // Only 100 below the largest int, so adding 500 would overflow. The balance has to stop at the
  // maximum instead of wrapping to a negative number.
  ActiveStore().SetInt("TotalCoins", std::numeric_limits<int>::max() - 100);
  m.ShowRewardedVideo(RewardType::Coins);
  m.VideoRewardSuccess();
  EXPECT_EQ(ActiveStore().GetInt("TotalCoins", 0), std::numeric_limits<int>::max()) << "saturates";
}

TEST_F(RewardTest, TheManagerOutlivesSceneLoadsAndItsLaterCopiesRemoveThemselves) {
  StartRewards();
  KestrelAdsManager* first = KestrelAdsManager::Instance();
  EXPECT_TRUE(Services::Get().GetScreen().NeverSleep());
  EXPECT_EQ(first->gameObject()->sceneId(), World::kPersistentScene);
  // This pending request marks the first manager: it must still be there after the reload, so the
  // second copy may neither replace the manager nor reset its slot.
  first->ShowRewardedVideo(RewardType::WatchForTime);
  SceneManager::ReloadScene();  // brings a second manager
  Frames(2);
  EXPECT_EQ(KestrelAdsManager::Instance(), first);
  EXPECT_EQ(first->CurrentRewardType(), RewardType::WatchForTime);
  int managers = 0;
  // Counts over all objects of the world, because Instance alone would not reveal a leftover copy.
  for (GameObject* go : world().Objects()) managers += go->GetComponent<KestrelAdsManager>() ? 1 : 0;
  EXPECT_EQ(managers, 1);
}

TEST_F(RewardTest, EveryFreeDownloadPaysItsBonusEvenWhenTheLinkFails) {
  StartRewards();
  Buttons().FreeDownload();
  Buttons().FreeDownload();
  EXPECT_EQ(ActiveStore().GetInt("Currency", 0), 10000);
  EXPECT_EQ(links_->Opened().size(), 2u);
  // The bonus is 5000 a press, paid whether or not the link opens. The third press brings 10000 to
  // 15000, while the list of opened links stays at two.
  Buttons().freeDownloadUrl = "not a link";
  Buttons().FreeDownload();
  EXPECT_EQ(ActiveStore().GetInt("Currency", 0), 15000);
  EXPECT_EQ(links_->Opened().size(), 2u);
  EXPECT_EQ(ActiveStore().GetInt("TotalCoins", 0), 0) << "Currency is not the coin balance";
}

TEST_F(RewardTest, RequestsWithoutAManagerAreSkipped) {
  // No manager in the scene, so each button must cope with a null Instance; reaching the end
  // without a crash is the whole check.
  Start(R"([{"name": "Buttons", "components": [{"type": "CallAds"}]}])");
  EXPECT_EQ(KestrelAdsManager::Instance(), nullptr);
  Buttons().CallRewardedAds();
  Buttons().CallUnlockGorilla();
  Buttons().showInterstitialsOnPause();
  SUCCEED();
}

}  // namespace
}  // namespace aq::test
