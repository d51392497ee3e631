// Level selection: every level's target, the lock pictures at the unlocked count's edges.
#include "frontend/level_select/level_selection.h"

#include "menus_fixture.h"

namespace aq::test {
namespace {

class LevelSelectionTest : public MenusFixture {};

TEST_F(LevelSelectionTest, EveryLevelWritesItsTargetAndOtherNumbersLeaveIt) {
  // Indexed by level - 1: level 5 reads the last 1 and level 6, at index 5, the first 2.
  const int expected[] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4};
  auto* page = MakeWith<levelSelection>("Page");
  for (int level = 1; level <= 15; ++level) {
    // 99 is no level's target, so finding it afterwards proves that nothing was written.
    store().SetInt("TargetValue", 99);
    page->LoadScene(level);
    EXPECT_EQ(store().GetInt("TargetValue"), expected[level - 1]) << "level " << level;
    EXPECT_EQ(store().GetInt("CurrentLevel"), level);
  }
  for (int outside : {0, -3, 16, kIntMax}) {
    store().SetInt("TargetValue", 99);
    page->LoadScene(outside);
    EXPECT_EQ(store().GetInt("TargetValue"), 99) << outside;
    EXPECT_EQ(store().GetInt("CurrentLevel"), outside);
  }
}

TEST_F(LevelSelectionTest, LockPicturesCoverTheLevelsAboveTheUnlockedCount) {
  std::string locks, refs;
  for (int n = 1; n <= 15; ++n) {
    locks += std::string(n > 1 ? "," : "") + R"({"name": "Lock)" + std::to_string(n) + R"(", "components": [{"type": "Image"}]})";
    refs += std::string(n > 1 ? "," : "") + R"({"ref": "Lock)" + std::to_string(n) + R"(", "component": "Image"})";
  }
  // The page comes first and refers to locks that appear later in the scene, so the references can
  // only be resolved once the whole list has been read.
  WriteScene("Levels", R"([{"name": "Page", "components": [{"type": "levelSelection", "_Levels": [)" + refs + "]}]}," + locks + "]");
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Levels"));
  auto* page = world().FindObjectOfType<levelSelection>();
  ASSERT_NE(page, nullptr);

  struct Case {
    int unlocked;
    int openLevels;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{14, 14}, Case{15, 15}, Case{16, 15}, Case{-5, 0}}) {
    // Marks the first visit as done. Without it Start() would set the unlocked count back to 1, as
    // the test below shows, and overwrite the case's value.
    store().SetInt("levelselection", 1);
    store().SetInt("TotalUnlockLevels", c.unlocked);
    page->Start();
    for (int n = 1; n <= 15; ++n) {
      // The true argument includes inactive objects; the locks of open levels are hidden and would
      // not be found otherwise.
      GameObject* lock = world().FindByPath("Lock" + std::to_string(n), true);
      ASSERT_NE(lock, nullptr);
      // A lock shows only above the open count: with 14 unlocked, only Lock15 stays visible.
      // Counts outside 0..15 act like the nearest end.
      EXPECT_EQ(lock->activeSelf(), n > c.openLevels) << "unlocked " << c.unlocked << ", level " << n;
    }
  }
}

TEST_F(LevelSelectionTest, FirstVisitOpensLevelOneOnly) {
  auto* page = MakeWith<levelSelection>("Page");
  Frames(1);
  EXPECT_EQ(store().GetInt("levelselection"), 1);
  EXPECT_EQ(store().GetInt("CurrentLevel"), 1);
  EXPECT_EQ(store().GetInt("TotalUnlockLevels"), 1);
  // The first visit selects level 1 but stores no target; that is left to LoadScene.
  EXPECT_FALSE(store().HasKey("TargetValue"));
  page->UnlockAllLevels();
  EXPECT_EQ(store().GetInt("TotalUnlockLevels"), 15);
  EXPECT_EQ(store().GetInt("UnlockAllLevels"), 1);
}

}  // namespace
}  // namespace aq::test
