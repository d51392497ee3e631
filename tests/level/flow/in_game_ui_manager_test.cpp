// Level flow: the time label, the stored level and target as the level starts, and the
// time-out without a named sound player.
#include "level/flow/in_game_ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/ui_components.h"
#include "platform/store/active_store.h"
#include "platform/store/store.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

TEST(InGameUIManagerTimeLabel, ReadsMinutesAndSecondsOfTheRoundedCountdown) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{75.4f, "1:15"}, {65.2f, "1:05"}, {130.0f, "2:10"}, {60.0f, "1:00"}, {59.5f, "1:00"},
               {58.5f, "0:58"}, {0.4f, "0:00"}, {0.5f, "0:00"}, {1.5f, "0:02"}, {-3.0f, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(InGameUIManager::FormatTime(c.seconds), c.text) << c.seconds;
}

class InGameUIManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
  }
  /// A level flow over three layouts, with the two labels and a failure panel.
  InGameUIManager* MakeLevel() {
    GameObject* go = world().CreateGameObject("Level Manager");
    for (int i = 0; i < 3; ++i) {
      GameObject* layout = world().CreateGameObject("Level" + std::to_string(i + 1));
      // Hidden at first, so a layout found active later was switched on by the level.
      layout->SetActive(false);
      layouts.push_back(layout);
    }
    loose = world().CreateGameObject("LooseScreen");
    loose->SetActive(false);
    auto* timer = world().CreateGameObject("Timer")->AddComponent<Text>();
    auto* target = world().CreateGameObject("Target")->AddComponent<Text>();
    auto* m = go->AddComponent<InGameUIManager>();
    // The references go in before any frame runs, so the level's first frame already sees them.
    for (GameObject* l : layouts) m->levelManager.emplace_back(l);
    m->LooseScreen = loose;
    m->TimerTex = timer;
    m->TargetTex = target;
    return m;
  }
  /// Removes the level of one case before the next.
  void Clear(InGameUIManager* m) {
    for (GameObject* l : layouts) Destroy(l);
    Destroy(m->gameObject());
    Destroy(loose);
    // Lets the destroyed objects go before another level is built under the same names.
    Frames(1);
    layouts.clear();
    Time::SetTimeScale(1);
  }
  std::vector<GameObject*> layouts;
  GameObject* loose = nullptr;
};

TEST_F(InGameUIManagerTest, StoredLevelOutsideTheLayoutsPlaysTheNearestOneWithOneErrorLine) {
  // The stored level counts from 1 and the layout from 0, so a stored 2 shows index 1. Absent and
  // -4 end at index 0, 9 at the last index 2, each with an error line.
  const struct {
    int stored;
    bool present;
    int layout;
    bool error;
  } cases[] = {{2, true, 1, false}, {3, true, 2, false}, {0, false, 0, true}, {-4, true, 0, true}, {9, true, 2, true}};
  for (const auto& c : cases) {
    Store& store = ActiveStore();
    store.DeleteAll();
    if (c.present) store.SetInt("CurrentLevel", c.stored);
    store.SetInt("TargetValue", 2);
    LogSink::Clear();
    InGameUIManager* m = MakeLevel();
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layouts[i]->activeSelf(), i == c.layout) << "stored " << c.stored;
    EXPECT_EQ(m->TargetsValue, 2);
    int errors = 0;
    // Counts only error lines that name the key, so an unrelated error does not upset the result.
    for (const auto& line : LogSink::Lines()) errors += line.isError && line.text.find("CurrentLevel") != std::string::npos;
    EXPECT_EQ(errors, c.error ? 1 : 0) << "stored " << c.stored;
    Clear(m);
  }
}

TEST_F(InGameUIManagerTest, TargetAbsentOrBelowOneNeedsOneTargetSoNoLevelIsWonOnItsFirstFrame) {
  // 0 stands for an absent key and is not written; -3 is stored as it is.
  for (int stored : {0, -3}) {
    ActiveStore().DeleteAll();
    if (stored != 0) ActiveStore().SetInt("TargetValue", stored);
    ActiveStore().SetInt("CurrentLevel", 1);
    InGameUIManager* m = MakeLevel();
    Frames(3);
    EXPECT_EQ(m->TargetsValue, 1);
    EXPECT_FALSE(m->HasSucceeded());
    // The win reward creates this key, so its absence shows that nothing has been paid out yet.
    EXPECT_FALSE(ActiveStore().HasKey("TotalCoins"));
    m->TargetAchived = 1;
    Frames(1);
    EXPECT_TRUE(m->HasSucceeded());
    EXPECT_EQ(ActiveStore().GetInt("TotalCoins"), 1000);
    Clear(m);
  }
}

TEST_F(InGameUIManagerTest, TimeOutWithoutASoundPlayerStillShowsTheFailurePanelAndStopsTime) {
  ActiveStore().SetInt("CurrentLevel", 1);
  ActiveStore().SetInt("TargetValue", 1);
  InGameUIManager* m = MakeLevel();
  // 0.05 s is three frames at 60 a second, so five frames run past the end; the countdown must
  // then stand at exactly 0.
  m->TimeValue = 0.05f;
  Frames(5);
  EXPECT_TRUE(loose->activeSelf());
  EXPECT_FLOAT_EQ(m->TimeValue, 0.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(m->TimerTex->text, "0:00");
}

TEST_F(InGameUIManagerTest, CoinsSaturateAtTheThirtyTwoBitLimit) {
  ActiveStore().SetInt("CurrentLevel", 1);
  ActiveStore().SetInt("TargetValue", 1);
  // This is 647 below the limit, less than the win reward of 1000, so the sum has to stop at the
  // limit.
  ActiveStore().SetInt("TotalCoins", 2147483000);
  InGameUIManager* m = MakeLevel();
  m->TargetAchived = 1;
  Frames(1);
  EXPECT_EQ(ActiveStore().GetInt("TotalCoins"), 2147483647);
}

}  // namespace
}  // namespace aq::test
