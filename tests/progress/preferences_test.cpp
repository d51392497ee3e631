/*
 * Checks that a Preferences record is a copy in memory, filled from the active store when
 * Instance() is called, and that saving writes back nothing but the coins. The tests change one
 * side, the record or the store, and then look at the other.
 */
#include "platform/store/active_store.h"
#include "progress/preferences.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class PreferencesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
  }
};

TEST_F(PreferencesTest, EveryAccessMakesAFreshRecordFromTheStore) {
  auto first = Preferences::Instance();
  EXPECT_EQ(first->Coins(), 0);
  EXPECT_EQ(first->Level(), 1);
  first->SetLevel(9);  // held in memory only
  ActiveStore().SetInt("coin", 250);  // e.g. the wheel paying into the store directly
  auto second = Preferences::Instance();
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(second->Coins(), 250);
  EXPECT_EQ(second->Level(), 1) << "the level never reaches the store";
  EXPECT_EQ(first->Level(), 9) << "an earlier record stays usable by its holder";
}

TEST_F(PreferencesTest, SaveWritesOnlyTheCoinCount) {
  auto p = Preferences::Instance();
  p->_Coin += 500;
  p->_levelUnlock = 7;
  p->Save();
  EXPECT_EQ(ActiveStore().GetInt("coin"), 500);
  // A single entry in the whole store shows that _levelUnlock went out under no key at all, which
  // is why the next record reads 1 and not 7.
  auto entries = ActiveStore().Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].key, "coin");
  EXPECT_EQ(Preferences::Instance()->LevelUnlock(), 1);
}

TEST_F(PreferencesTest, ResetClearsEveryKeyAndReloads) {
  ActiveStore().SetInt("coin", 40);
  ActiveStore().SetInt("SetIntroCounter", 1);
  ActiveStore().SetFloat("SetVolume", 1.0f);
  // Taken while the store holds 40 coins, so the 0 below shows that Reset refreshes this record as
  // well as the store.
  auto p = Preferences::Instance();
  p->Reset();
  EXPECT_EQ(p->Coins(), 0);
  EXPECT_FALSE(ActiveStore().HasKey("SetIntroCounter"));
  EXPECT_TRUE(ActiveStore().Entries().empty());
}

}  // namespace
}  // namespace aq::test
