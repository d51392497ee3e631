#pragma once
// The catalogue of every key the game reads or writes in the persistent store, with its
// type and the default a read of an absent key gives. Game code names keys through these
// constants, so a misspelt key or a value of the wrong type does not compile:
//
//   keys::Set(keys::CurrentLevel, 4);
//   int coins = keys::Get(keys::TotalCoins);                  // 0 when absent
//   keys::Add(keys::TotalCoins, 1000);                        // saturates at the 32-bit limits
//   if (const keys::IntKey* car = keys::Car(index)) keys::Set(*car, 0);
//
// Key names are exact and compared with case ("levelselection", "levelReached").
#include <span>
#include <string>
#include <string_view>

#include "platform/store/store.h"
#include "platform/store/stored_value.h"

namespace aq::keys {

/// A stored key of one type: its exact name and the default read when it is absent.
template <class T>
struct StoredKey {
  std::string_view name;
  T defaultValue{};
};
using IntKey = StoredKey<int>;
using FloatKey = StoredKey<float>;
using TextKey = StoredKey<std::string_view>;

// Integers -------------------------------------------------------------------------
inline constexpr IntKey TotalCoins{"TotalCoins", 0};
inline constexpr IntKey CurrentLevel{"CurrentLevel", 0};
inline constexpr IntKey TotalUnlockLevels{"TotalUnlockLevels", 0};
inline constexpr IntKey TargetValue{"TargetValue", 0};
/// First-run marker of level selection; only its presence is tested.
inline constexpr IntKey levelselection{"levelselection", 0};
inline constexpr IntKey UnlockAllLevels{"UnlockAllLevels", 0};
inline constexpr IntKey CarIndex{"CarIndex", 0};
inline constexpr IntKey GorillaMat{"GorillaMat", 0};
/// Rewarded videos still needed to unlock gorilla n ("Car0" .. "Car5"); 0 or less is unlocked.
inline constexpr IntKey Car0{"Car0", 0};
inline constexpr IntKey Car1{"Car1", 0};
inline constexpr IntKey Car2{"Car2", 0};
inline constexpr IntKey Car3{"Car3", 0};
inline constexpr IntKey Car4{"Car4", 0};
inline constexpr IntKey Car5{"Car5", 0};
inline constexpr IntKey UnlockAllTractors{"UnlockAllTractors", 0};
inline constexpr IntKey YouTube{"YouTube", 0};
inline constexpr IntKey Count{"Count", 0};
inline constexpr IntKey DiscountCount{"DiscountCount", 0};
/// Sound-effects switch, 1 on; flushed on every write.
inline constexpr IntKey SoundVolumed{"SoundVolumed", 1};
/// Music switch, 1 on; flushed on every write.
inline constexpr IntKey MusicVolumed{"MusicVolumed", 1};
inline constexpr IntKey RemoveAds{"RemoveAds", 0};
inline constexpr IntKey HasSeenRewardedPanel{"HasSeenRewardedPanel", 0};
/// Coin count of the progress record Preferences, apart from "TotalCoins".
inline constexpr IntKey coin{"coin", 0};
inline constexpr IntKey Currency{"Currency", 0};
inline constexpr IntKey SetIntroCounter{"SetIntroCounter", 0};
/// First-run marker of the main menu; only its presence is tested.
inline constexpr IntKey SetPlayerPref{"SetPlayerPref", 0};
inline constexpr IntKey ISFromLoadingPage{"ISFromLoadingPage", 0};
/// Tower-defence template: highest level its selector leaves enabled.
inline constexpr IntKey levelReached{"levelReached", 1};

// Floats ---------------------------------------------------------------------------
/// Master sound switch of the main menu: exactly 1.0 is on.
inline constexpr FloatKey SetVolume{"SetVolume", 0.0f};

// Texts ----------------------------------------------------------------------------
/// Local date and time of the last wheel spin; absent means a spin is free now.
inline constexpr TextKey LastSpinTime{"LastSpinTime", ""};

/// Number of gorillas that have a "Car" key.
inline constexpr int kCarKeyCount = 6;
/// The "Car" key of gorilla index ("Car0" .. "Car5"); nullptr outside 0 .. kCarKeyCount-1.
[[nodiscard]] const IntKey* Car(int index);

/// One catalogue row, for listings and checks over every key: its name, and its type
/// and default as a stored value.
struct KeyInfo {
  std::string_view name;
  StoredValue defaultValue;
};
/// Every key of the catalogue, in catalogue order.
[[nodiscard]] std::span<const KeyInfo> All();
/// The catalogue row of a name (exact, case included); nullptr for a name not in it.
[[nodiscard]] const KeyInfo* Find(std::string_view name);

// Typed access on a given store -------------------------------------------------------
[[nodiscard]] inline int Get(const Store& s, const IntKey& k) { return s.GetInt(k.name, k.defaultValue); }
[[nodiscard]] inline float Get(const Store& s, const FloatKey& k) { return s.GetFloat(k.name, k.defaultValue); }
[[nodiscard]] inline std::string Get(const Store& s, const TextKey& k) { return s.GetString(k.name, k.defaultValue); }
inline void Set(Store& s, const IntKey& k, int v) { s.SetInt(k.name, v); }
inline void Set(Store& s, const FloatKey& k, float v) { s.SetFloat(k.name, v); }
inline void Set(Store& s, const TextKey& k, std::string_view v) { s.SetString(k.name, v); }
template <class T>
[[nodiscard]] bool Has(const Store& s, const StoredKey<T>& k) {
  return s.HasKey(k.name);
}
/// Adds delta to an integer key, saturating at the 32-bit limits; returns the new value.
int Add(Store& s, const IntKey& k, int delta);

// Typed access on the running game's store ------------------------------------------
[[nodiscard]] int Get(const IntKey& k);
[[nodiscard]] float Get(const FloatKey& k);
[[nodiscard]] std::string Get(const TextKey& k);
void Set(const IntKey& k, int v);
void Set(const FloatKey& k, float v);
void Set(const TextKey& k, std::string_view v);
[[nodiscard]] bool Has(const IntKey& k);
[[nodiscard]] bool Has(const FloatKey& k);
[[nodiscard]] bool Has(const TextKey& k);
int Add(const IntKey& k, int delta);

}  // namespace aq::keys
