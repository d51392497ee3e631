/*
 * Checks the catalogue of stored keys and the typed access built on it. Lookups by name or car
 * index must give the exact entry or null, and reads and writes go through an in-memory store. A
 * key carries its name and default value, so reading an absent key still gives a defined answer.
 */
#include "progress/stored_keys.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace aq::test {
namespace {

TEST(StoredKeysTest, CatalogueNamesAreUniqueAndFoundExactly) {
  std::set<std::string_view> names;
  for (const keys::KeyInfo& k : keys::All()) {
    EXPECT_TRUE(names.insert(k.name).second) << "listed twice: " << k.name;
    // Compares addresses, so Find must return the catalogue's own entry and not an equal copy.
    EXPECT_EQ(keys::Find(k.name), &k);
  }
  EXPECT_EQ(keys::Find("LevelSelection"), nullptr) << "names compare with case";
  EXPECT_EQ(keys::Find("levelreached"), nullptr);
  ASSERT_NE(keys::Find("SoundVolumed"), nullptr);
  EXPECT_EQ(keys::Find("SoundVolumed")->defaultValue.i, 1);
  EXPECT_EQ(keys::Find("SetVolume")->defaultValue.kind, StoreKind::Float);
  EXPECT_EQ(keys::Find("LastSpinTime")->defaultValue.kind, StoreKind::Text);
}

TEST(StoredKeysTest, CarKeysCoverTheGorillasAndNothingElse) {
  struct Case {
    int index;
    const char* name;
  };
  for (const Case& c : {Case{0, "Car0"}, Case{3, "Car3"}, Case{5, "Car5"}}) {
    const keys::IntKey* k = keys::Car(c.index);
    ASSERT_NE(k, nullptr) << c.index;
    EXPECT_EQ(k->name, c.name);
  }
  // -1 and 6 sit just outside the valid range 0 to 5; the int limits cover the extreme indices.
  for (int outside : {-1, 6, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()})
    EXPECT_EQ(keys::Car(outside), nullptr) << outside;
}

TEST(StoredKeysTest, TypedAccessReadsDefaultsAndSaturatesAdds) {
  auto store = Store::OpenInMemory();
  EXPECT_EQ(keys::Get(*store, keys::SoundVolumed), 1) << "absent reads the catalogue default";
  EXPECT_EQ(keys::Get(*store, keys::levelReached), 1);
  EXPECT_EQ(keys::Get(*store, keys::CurrentLevel), 0);
  EXPECT_EQ(keys::Get(*store, keys::LastSpinTime), "");
  EXPECT_FALSE(keys::Has(*store, keys::levelselection));

  keys::Set(*store, keys::SetVolume, 1.0f);
  EXPECT_EQ(store->KindOf("SetVolume"), StoreKind::Float);
  keys::Set(*store, keys::LastSpinTime, "2026-01-05 09:00:00");
  EXPECT_EQ(store->GetString("LastSpinTime"), "2026-01-05 09:00:00");

  // Ten below the maximum plus 500 does not fit in an int, and signed overflow is undefined in
  // C++, so Add has to stop at the limit. The negative case mirrors it.
  keys::Set(*store, keys::TotalCoins, std::numeric_limits<int>::max() - 10);
  EXPECT_EQ(keys::Add(*store, keys::TotalCoins, 500), std::numeric_limits<int>::max());
  keys::Set(*store, keys::TotalCoins, std::numeric_limits<int>::min() + 10);
  EXPECT_EQ(keys::Add(*store, keys::TotalCoins, -500), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace aq::test
