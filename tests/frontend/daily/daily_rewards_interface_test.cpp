// The daily-reward panel: day tiles when the scene holds fewer than the calendar's days,
// the reward message and the day's coins, and the doubling of the balance.
#include "frontend/daily/daily_rewards_interface.h"

#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Fixture with a running engine and a clock the test controls, so the countdown can be compared as
// exact text. The clock is replaced after StartEngine and before a panel exists, so the calendar
// and panel start with the fixed time.
class DailyPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
    Services::Get().SetClock(std::make_unique<ManualClock>(std::chrono::system_clock::time_point{std::chrono::hours{500000}}));
  }
  template <class T>
  T* Child(GameObject* parent, const char* name) {
    GameObject* go = world().CreateGameObject(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<T>();
  }
  // A calendar of the given rewards and a panel with tileCount day tiles.
  DailyRewardsInterface& MakePanel(std::vector<DailyReward> rewards, int tileCount) {
    GameObject* holder = world().CreateGameObject("Daily Rewards");
    holder->SetTag("Daily_Rewards");
    // Inactive while the component is added and filled, so activation finds the rewards in place.
    // The panel below is built the same way, and after the holder, so the calendar is already
    // there when the panel starts.
    holder->SetActive(false);
    holder->AddComponent<DailyRewards>()->rewards = std::move(rewards);
    holder->SetActive(true);
    GameObject* go = world().CreateGameObject("Panel");
    go->SetActive(false);
    auto* panel = go->AddComponent<DailyRewardsInterface>();
    panel->textReward = Child<Text>(go, "RewardText");
    panel->top_bar_text = Child<Text>(go, "Coins");
    panel->textTimeDue = Child<Text>(go, "TimeDue");
    panel->imageReward = Child<Image>(go, "Picture");
    panel->Reward_2X = Child<Button>(go, "Double");
    panel->buttonClaim = Child<Button>(go, "Claim");
    for (int i = 0; i < tileCount; ++i) {
      auto* tile = Child<DailyRewardUI>(go, "Tile");
      panel->dailyRewardGo.emplace_back(tile->gameObject());
    }
    go->SetActive(true);
    // One frame lets the panel start up; the tests read its texts and tiles straight after this.
    Frames(1);
    return *panel;
  }
  static std::vector<DailyReward> Week() {
    std::vector<DailyReward> week;
    // Day d offers 100 * d coins with the picture "coin" + d: day 3 is 300 coins and "coin3".
    for (int d = 1; d <= 7; ++d) week.push_back({"Coins", 100 * d, "coin" + std::to_string(d)});
    return week;
  }
};

TEST_F(DailyPanelTest, FewerTilesThanDaysShowsTheTilesThereAndStillClaims) {
  DailyRewardsInterface& panel = MakePanel(Week(), 3);
  EXPECT_TRUE(LogSink::Contains("3 day tiles for 7 calendar days"));
  // Reads the field through its reflection entry: write() turns the panel's value into a Value,
  // here an array with one element per tile rather than per calendar day.
  const Value tiles = panel.Type().FindField("dailyRewardsUI")->write(&panel);
  ASSERT_TRUE(tiles.IsArray());
  EXPECT_EQ(tiles.size(), 3u);
  EXPECT_EQ(panel.textTimeDue.Get()->text, "claim your reward!");
  // Nothing has been claimed yet, so this claims day 1 and pays 100 coins, even though days 4 to 7
  // have no tile.
  panel.Claim_Button();
  EXPECT_EQ(ActiveStore().GetInt("coin"), 100);
  auto* first = panel.dailyRewardGo[0].Get()->GetComponent<DailyRewardUI>();
  EXPECT_EQ(first->state, DailyRewardUI::DailyRewardState::CLAIMED);
  EXPECT_EQ(first->day, 1);
  Frames(1);  // the countdown ticks: it begins with a space
  EXPECT_EQ(panel.textTimeDue.Get()->text, " 24:00:00");
}

TEST_F(DailyPanelTest, AClaimShowsThePackagesRewardAndPaysTheDaysCoins) {
  std::vector<DailyReward> rewards = Week();
  // Index 1 is day 2. A reward of 0 selects the "You unlocked" wording instead of an amount.
  rewards[1] = {"Golden Hat", 0, "hat"};
  rewards.push_back({"Gems", 5, "gem"});  // day 8: outside the coin table
  DailyRewardsInterface& panel = MakePanel(rewards, 8);
  struct Case {
    int day;
    int coinBefore;
    const char* message;
    int coinAfter;
    const char* picture;
  };
  // Message and payment have different sources: the text quotes the calendar's package, the coins
  // come from a table by day. Day 3 announces 300 but pays 250, so 40 becomes 290; day 2 announces
  // a hat and still pays 200. The last row would pass the int limit by 50 and stops at it. The
  // order matters: day 8 has to follow day 7 to show that "coin7" is left standing.
  const Case cases[] = {
      {3, 40, "You got 300 Coins!", 290, "coin3"},
      {2, 0, "You unlocked  Golden Hat!", 200, "hat"},
      {7, 0, "You got 700 Coins!", 1000, "coin7"},
      {8, 10, "You got 5 Gems!", 10, "coin7"},  // pays nothing, keeps the picture
      {1, std::numeric_limits<int>::max() - 50, "You got 100 Coins!", std::numeric_limits<int>::max(), "coin1"},
  };
  for (const Case& c : cases) {
    // The balance is set anew for each row, so only the picture carries over from one claim to the
    // next.
    ActiveStore().SetInt("coin", c.coinBefore);
    panel.OnClaimPrize(c.day);
    EXPECT_EQ(panel.textReward.Get()->text, c.message) << "day " << c.day;
    EXPECT_EQ(ActiveStore().GetInt("coin"), c.coinAfter) << "day " << c.day;
    EXPECT_EQ(panel.top_bar_text.Get()->text, std::to_string(c.coinAfter)) << "day " << c.day;
    EXPECT_EQ(panel.imageReward.Get()->sprite, c.picture) << "day " << c.day;
  }
}

TEST_F(DailyPanelTest, DoublingDoublesTheWholeBalanceOnceAndSaturates) {
  DailyRewardsInterface& panel = MakePanel(Week(), 7);
  const int max = std::numeric_limits<int>::max();
  // Twice 1'500'000'000 is 3'000'000'000, above the int limit of 2'147'483'647, so the balance
  // stops at the limit instead of wrapping to a negative number.
  for (const auto& [before, after] : {std::pair{290, 580}, std::pair{0, 0}, std::pair{1'500'000'000, max}}) {
    ActiveStore().SetInt("coin", before);
    panel.Reward_2x();
    EXPECT_EQ(ActiveStore().GetInt("coin"), after);
    EXPECT_EQ(panel.top_bar_text.Get()->text, std::to_string(after));
    EXPECT_EQ(panel.textReward.Get()->text, "Congratulations! You have achieved " + std::to_string(after) + " coins.");
    // Doubling disables its own button, which guards against a second press; closing the reward
    // panel enables it again for the next reward.
    EXPECT_FALSE(panel.Reward_2X.Get()->interactable);
    panel.Close_Reward_Given_Panel();
    EXPECT_TRUE(panel.Reward_2X.Get()->interactable);
  }
}

}  // namespace
}  // namespace aq::test
