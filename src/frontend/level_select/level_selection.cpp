/*
 * Keeps the player's level progress in the stored keys and turns it into lock pictures and scene
 * changes. Start seeds the keys on a first visit, copies the unlocked count into
 * TotalUnlockLevels, and CheckUnlockLevels draws the locks from that copy. LoadScene puts the
 * chosen level and its target into the keys before it asks for the next scene, so the choice
 * travels through storage and not through this object.
 */
#include "frontend/level_select/level_selection.h"

#include <array>

#include "ads/ad_wrapper.h"
#include "frontend/menu_calls.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_system.h"
#include "progress/stored_keys.h"

namespace aq {
namespace {

// Every level writes its target, so a level's target never depends on what was played
// before it. The levels 4, 5, 8, 9, 12, 13 and 15 take the values that playing the levels
// in order leaves behind.
constexpr std::array<int, 15> kTargets{1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4};

// Without a live ad wrapper the request is dropped, so a scene change never depends on ads being
// present.
void RequestInterstitial() {
  if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) ads->ShowInterstitial();
}

}  // namespace

SingleInstance<levelSelection> levelSelection::_instance;

AQ_DEFINE_TYPE(levelSelection, Behaviour)
void levelSelection::Reflect(TypeBuilder<levelSelection>& t) {
  t.StaticField("_instance", &levelSelection::_instance)
      .Field("TotalUnlockLevels", &levelSelection::TotalUnlockLevels)
      .Field("_Levels", &levelSelection::_Levels)
      .Field("BtnUnlockAllLevels", &levelSelection::BtnUnlockAllLevels)
      .Method("CheckUnlockLevels", &levelSelection::CheckUnlockLevels)
      .Method("LoadScene", &levelSelection::LoadScene)
      .Method("LevelSelection", &levelSelection::LevelSelection)
      .Method("MainMenu", &levelSelection::MainMenu)
      .Method("UnlockAllLevels", &levelSelection::UnlockAllLevels)
      .Method("Example", &levelSelection::Example);
}

levelSelection* levelSelection::Instance() { return _instance.GetOrFind(); }
void levelSelection::SetInstance(levelSelection* value) { _instance.Set(value); }

// Levels count from 1 and the table from 0, so level 10 reads element 9 and gives 3. The range
// test runs before the index is used, so 0, a negative number or 16 gives 0 instead of a read
// outside the array.
int levelSelection::TargetFor(int level) {
  return level >= 1 && level <= static_cast<int>(kTargets.size()) ? kTargets[static_cast<std::size_t>(level - 1)] : 0;
}

void levelSelection::Start() {
  // The presence of this key marks a first visit. Without the test each visit to the page would
  // put the progress back to level 1.
  if (!keys::Has(keys::levelselection)) {
    keys::Set(keys::levelselection, 1);
    keys::Set(keys::CurrentLevel, 1);
    keys::Set(keys::TotalUnlockLevels, 1);
  }
  TotalUnlockLevels = keys::Get(keys::TotalUnlockLevels);
  CheckUnlockLevels();
}

void levelSelection::CheckUnlockLevels() {
  // The unlock-all control is a developer's: once it has been used it goes away.
  if (keys::Get(keys::UnlockAllLevels) != 0 && BtnUnlockAllLevels) BtnUnlockAllLevels->SetActive(false);
  // With TotalUnlockLevels at 3, elements 0 to 2 (levels 1 to 3) lose their lock and element 3
  // (level 4) keeps it. An empty element is skipped but still takes up its position, so the later
  // levels stay aligned.
  for (std::size_t k = 0; k < _Levels.size(); ++k)
    if (Image* lock = _Levels[k].Get()) lock->gameObject()->SetActive(static_cast<long long>(k) >= TotalUnlockLevels);
}

void levelSelection::LoadScene(int i) {
  PlayNamedSound("Button_Click");
  // A number outside 1..15 leaves the stored target as it was.
  if (const int target = TargetFor(i); target > 0) keys::Set(keys::TargetValue, target);
  keys::Set(keys::CurrentLevel, i);
  SceneManager::LoadScene("Loading");
  RequestInterstitial();
}

void levelSelection::LevelSelection() {
  PlayNamedSound("Button_Click");
  SceneManager::LoadScene("LevelSelection");
}

void levelSelection::MainMenu() {
  PlayNamedSound("Button_Click");
  SceneManager::LoadScene("GorillaSelection");
  RequestInterstitial();
}

void levelSelection::UnlockAllLevels() {
  // CheckUnlockLevels compares against the member and reads the UnlockAllLevels key, so both must
  // be up to date before it runs; otherwise the locks or the button would stay until the next
  // call.
  keys::Set(keys::TotalUnlockLevels, 15);
  TotalUnlockLevels = keys::Get(keys::TotalUnlockLevels);
  keys::Set(keys::UnlockAllLevels, 1);
  CheckUnlockLevels();
}

void levelSelection::Example() { SceneManager::LoadScene("HighScore"); }

}  // namespace aq
