#include "frontend/level_select/level_selection.h"

#include <array>

#include "ads/ad_wrapper.h"
#include "frontend/live_instance.h"
#include "platform/audio/sound_player.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_system.h"
#include "platform/store/active_store.h"

namespace aq {
namespace {

// Every level writes its target, so a level's target never depends on what was played
// before it. The levels 4, 5, 8, 9, 12, 13 and 15 take the values that playing the levels
// in order leaves behind.
constexpr std::array<int, 15> kTargets{1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4};

void ClickSound() {
  if (SoundPlayer* player = SoundPlayer::Instance()) player->PlaySound("Button_Click");
}
void RequestInterstitial() {
  if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) ads->ShowInterstitial();
}

}  // namespace

Ref<levelSelection> levelSelection::_instance;

AQ_DEFINE_TYPE(levelSelection, Behaviour)
void levelSelection::Reflect(TypeBuilder<levelSelection>& t) {
  t.Field("TotalUnlockLevels", &levelSelection::TotalUnlockLevels)
      .Field("_Levels", &levelSelection::_Levels)
      .Field("BtnUnlockAllLevels", &levelSelection::BtnUnlockAllLevels)
      .Method("CheckUnlockLevels", &levelSelection::CheckUnlockLevels)
      .Method("LoadScene", &levelSelection::LoadScene)
      .Method("LevelSelection", &levelSelection::LevelSelection)
      .Method("MainMenu", &levelSelection::MainMenu)
      .Method("UnlockAllLevels", &levelSelection::UnlockAllLevels)
      .Method("Example", &levelSelection::Example);
}

levelSelection* levelSelection::Instance() { return FindLiveInstance(_instance); }
void levelSelection::SetInstance(levelSelection* value) { _instance = value; }

int levelSelection::TargetFor(int level) {
  return level >= 1 && level <= static_cast<int>(kTargets.size()) ? kTargets[static_cast<std::size_t>(level - 1)] : 0;
}

void levelSelection::Start() {
  Store& store = ActiveStore();
  if (!store.HasKey("levelselection")) {
    store.SetInt("levelselection", 1);
    store.SetInt("CurrentLevel", 1);
    store.SetInt("TotalUnlockLevels", 1);
  }
  TotalUnlockLevels = store.GetInt("TotalUnlockLevels", 0);
  CheckUnlockLevels();
}

void levelSelection::CheckUnlockLevels() {
  // The unlock-all control is a developer's: once it has been used it goes away.
  if (ActiveStore().GetInt("UnlockAllLevels", 0) != 0 && BtnUnlockAllLevels) BtnUnlockAllLevels->SetActive(false);
  for (std::size_t k = 0; k < _Levels.size(); ++k)
    if (Image* lock = _Levels[k].Get()) lock->gameObject()->SetActive(static_cast<long long>(k) >= TotalUnlockLevels);
}

void levelSelection::LoadScene(int i) {
  ClickSound();
  Store& store = ActiveStore();
  // A number outside 1..15 leaves the stored target as it was.
  if (const int target = TargetFor(i); target > 0) store.SetInt("TargetValue", target);
  store.SetInt("CurrentLevel", i);
  SceneManager::LoadScene("Loading");
  RequestInterstitial();
}

void levelSelection::LevelSelection() {
  ClickSound();
  SceneManager::LoadScene("LevelSelection");
}

void levelSelection::MainMenu() {
  ClickSound();
  SceneManager::LoadScene("GorillaSelection");
  RequestInterstitial();
}

void levelSelection::UnlockAllLevels() {
  Store& store = ActiveStore();
  store.SetInt("TotalUnlockLevels", 15);
  TotalUnlockLevels = store.GetInt("TotalUnlockLevels", 0);
  store.SetInt("UnlockAllLevels", 1);
  CheckUnlockLevels();
}

void levelSelection::Example() { SceneManager::LoadScene("HighScore"); }

}  // namespace aq
