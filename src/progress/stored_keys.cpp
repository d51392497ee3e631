/*
 * Builds the table of known keys and carries typed reads and writes to the active store. All and
 * Find serve listings and lookups from the table; typed access takes name and default straight
 * from the key constant and does not consult it.
 */
#include "progress/stored_keys.h"

#include <array>

#include "platform/core/math.h"
#include "platform/store/active_store.h"

namespace aq::keys {

namespace {

// The overload picks the kind from the key's type and leaves the fields of the other kinds empty.
KeyInfo Row(const IntKey& k) { return {k.name, {StoreKind::Int, k.defaultValue, 0.0f, {}}}; }
KeyInfo Row(const FloatKey& k) { return {k.name, {StoreKind::Float, 0, k.defaultValue, {}}}; }
KeyInfo Row(const TextKey& k) { return {k.name, {StoreKind::Text, 0, 0.0f, std::string(k.defaultValue)}}; }

// Position is the index Car takes, so the order must stay Car0 to Car5.
constexpr std::array<IntKey, kCarKeyCount> kCars{Car0, Car1, Car2, Car3, Car4, Car5};

// Built on first use, so no other start-up code can reach it before it exists.
const auto& Catalogue() {
  // The array's size follows from the list. A key left out still works with Get and Set, but All
  // and Find do not know it.
  static const std::array rows{
      Row(TotalCoins),        Row(CurrentLevel),    Row(TotalUnlockLevels), Row(TargetValue),
      Row(levelselection),    Row(UnlockAllLevels), Row(CarIndex),          Row(GorillaMat),
      Row(Car0),              Row(Car1),            Row(Car2),              Row(Car3),
      Row(Car4),              Row(Car5),            Row(UnlockAllTractors), Row(YouTube),
      Row(Count),             Row(DiscountCount),   Row(SetVolume),         Row(SoundVolumed),
      Row(MusicVolumed),      Row(RemoveAds),       Row(HasSeenRewardedPanel), Row(LastSpinTime),
      Row(coin),              Row(Currency),        Row(SetIntroCounter),   Row(SetPlayerPref),
      Row(ISFromLoadingPage), Row(levelReached),
  };
  return rows;
}

}  // namespace

const IntKey* Car(int index) {
  if (index < 0 || index >= kCarKeyCount) return nullptr;
  return &kCars[static_cast<std::size_t>(index)];
}

std::span<const KeyInfo> All() { return Catalogue(); }

// The row is static, so the pointer stays valid while the program runs.
const KeyInfo* Find(std::string_view name) {
  for (const KeyInfo& k : Catalogue())
    if (k.name == name) return &k;
  return nullptr;
}

// An absent key counts from its default: adding 1 to a missing levelReached stores 2. Near the
// limit, 2147483000 plus 1000 stores 2147483647.
int Add(Store& s, const IntKey& k, int delta) {
  const int v = Math::SaturatingAdd(Get(s, k), delta);
  Set(s, k, v);
  return v;
}

// These overloads ask for ActiveStore on each call and keep no reference to it.
int Get(const IntKey& k) { return Get(ActiveStore(), k); }
float Get(const FloatKey& k) { return Get(ActiveStore(), k); }
std::string Get(const TextKey& k) { return Get(ActiveStore(), k); }
void Set(const IntKey& k, int v) { Set(ActiveStore(), k, v); }
void Set(const FloatKey& k, float v) { Set(ActiveStore(), k, v); }
void Set(const TextKey& k, std::string_view v) { Set(ActiveStore(), k, v); }
bool Has(const IntKey& k) { return Has(ActiveStore(), k); }
bool Has(const FloatKey& k) { return Has(ActiveStore(), k); }
bool Has(const TextKey& k) { return Has(ActiveStore(), k); }
int Add(const IntKey& k, int delta) { return Add(ActiveStore(), k, delta); }

}  // namespace aq::keys
