// The daily-rewards calendar: which day is claimable from the stored state and the clock,
// claims and their notification, the countdown text, the debug offset, reset and the
// initialisation notification.
#include "platform/packages/daily_rewards/daily_rewards.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/manual_clock.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

const TimePoint kNow = TimePoint{std::chrono::seconds{1767603600}};  // 2026-01-05 09:00 UTC

class DailyRewardsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
    clock_ = static_cast<ManualClock*>(&Services::Get().SetClock(std::make_unique<ManualClock>(kNow)));
  }
  // Stores a claim of day at the given time before now (as an earlier run left it).
  void StoreClaim(int day, std::chrono::seconds ago) {
    ActiveStore().SetString("DailyRewards.LastClaimTime",
                            std::to_string(std::chrono::floor<std::chrono::seconds>(kNow - ago).time_since_epoch().count()));
    ActiveStore().SetInt("DailyRewards.LastClaimDay", day);
  }
  DailyRewards& MakeCalendar(int days = 7) {
    GameObject* go = world().CreateGameObject("Calendar");
    go->SetActive(false);  // the fields are set before Awake, as a scene file does
    auto* calendar = go->AddComponent<DailyRewards>();
    for (int d = 1; d <= days; ++d) calendar->rewards.push_back({"Coins", 100 * d, "circle"});
    go->SetActive(true);
    return *calendar;
  }
  ManualClock* clock_ = nullptr;
};

TEST_F(DailyRewardsTest, TheClaimableDayFollowsTheLastClaimAndTheTimeSinceIt) {
  struct Case {
    const char* what;
    int storedDay;
    std::chrono::seconds ago;  // negative: the clock was set back before the claim
    int available, last;
    const char* countdown;
  };
  const Case cases[] = {
      {"an hour after day 2", 2, 1h, 0, 2, "23:00:00"},
      {"a day after day 2", 2, 25h, 3, 2, "00:00:00"},
      {"just before the streak is lost", 3, 47h + 59min, 4, 3, "00:00:00"},
      {"two days after day 3: missed", 3, 48h, 1, 0, "00:00:00"},
      {"a day after the last day", 7, 25h, 1, 0, "00:00:00"},
      {"clock set back 5 h before the claim", 1, -5h, 0, 1, "29:00:00"},
  };
  for (const Case& c : cases) {
    StoreClaim(c.storedDay, c.ago);
    DailyRewards& calendar = MakeCalendar();
    EXPECT_EQ(calendar.availableReward, c.available) << c.what;
    EXPECT_EQ(calendar.lastReward, c.last) << c.what;
    EXPECT_EQ(calendar.GetFormattedTimeToNextReward(), c.countdown) << c.what;
  }
  ActiveStore().SetString("DailyRewards.LastClaimTime", "12/31/2025 10:00:00");
  DailyRewards& damaged = MakeCalendar();
  EXPECT_TRUE(LogSink::Contains("is unreadable; the calendar starts again at day 1"));
  EXPECT_EQ(damaged.availableReward, 1);
  EXPECT_EQ(damaged.lastReward, 0);
}

TEST_F(DailyRewardsTest, AClaimIsStoredBeforeItsNotificationAndSurvivesARestart) {
  DailyRewards& calendar = MakeCalendar();
  ASSERT_EQ(calendar.availableReward, 1);
  std::vector<int> claimed;
  int storedDuringNotification = -1;
  int owner = 0;
  calendar.onClaimPrize.Add(&owner, [&](int day) {
    claimed.push_back(day);
    storedDuringNotification = ActiveStore().GetInt("DailyRewards.LastClaimDay", -1);
  });
  calendar.ClaimPrize();
  calendar.ClaimPrize();  // nothing claimable: no second notification
  EXPECT_EQ(claimed, std::vector<int>{1});
  EXPECT_EQ(storedDuringNotification, 1);
  EXPECT_EQ(calendar.GetFormattedTimeToNextReward(), "24:00:00");

  clock_->Advance(25h);
  DailyRewards& restarted = MakeCalendar();
  EXPECT_EQ(restarted.availableReward, 2);
  EXPECT_EQ(restarted.lastReward, 1);
  calendar.onClaimPrize.Remove(&owner);
  calendar.TickTime();
  calendar.ClaimPrize();
  EXPECT_EQ(claimed.size(), 1u) << "a removed listener is not called";
}

TEST_F(DailyRewardsTest, DebugOffsetResetAndTheEarliestClaimTimeStayDefined) {
  DailyRewards& calendar = MakeCalendar();
  calendar.ClaimPrize();
  calendar.AddDebugTime(23 * 3600);
  calendar.CheckRewards();
  EXPECT_EQ(calendar.availableReward, 0);
  EXPECT_EQ(calendar.GetFormattedTimeToNextReward(), "01:00:00");
  calendar.AddDebugTime(3600);
  calendar.CheckRewards();
  EXPECT_EQ(calendar.availableReward, 2);

  calendar.Reset();
  calendar.SetDebugTime(0);
  calendar.SetLastRewardTime(TimePoint::min());
  calendar.CheckRewards();
  EXPECT_EQ(calendar.availableReward, 1);
  EXPECT_LE(calendar.TimeUntilNextReward().count(), 0);
  EXPECT_EQ(calendar.GetFormattedTimeToNextReward(), "00:00:00");
  EXPECT_EQ(ActiveStore().GetInt("DailyRewards.LastClaimDay", -1), 0);
}

TEST_F(DailyRewardsTest, InitialisationReachesEarlyAndLateListenersWithItsErrorFlag) {
  DailyRewards& calendar = MakeCalendar();
  std::vector<bool> early, late;
  int a = 0, b = 0;
  calendar.AddInitializeListener(&a, [&](bool error) { early.push_back(error); });
  Frames(1);  // Start raises the notification
  calendar.AddInitializeListener(&b, [&](bool error) { late.push_back(error); });
  EXPECT_EQ(early, std::vector<bool>{false});
  EXPECT_EQ(late, std::vector<bool>{false});

  DailyRewards& empty = MakeCalendar(0);
  std::vector<bool> flags;
  empty.AddInitializeListener(&a, [&](bool error) { flags.push_back(error); });
  Frames(1);
  EXPECT_EQ(flags, std::vector<bool>{true});
  EXPECT_TRUE(LogSink::Contains("the calendar has no rewards"));
  EXPECT_EQ(empty.availableReward, 0);
  EXPECT_EQ(empty.GetReward(1), nullptr);
  EXPECT_EQ(calendar.GetReward(0), nullptr);
  EXPECT_EQ(calendar.GetReward(8), nullptr);
  ASSERT_NE(calendar.GetReward(7), nullptr);
  EXPECT_EQ(calendar.GetReward(7)->amount, 700);
}

}  // namespace
}  // namespace aq::test
