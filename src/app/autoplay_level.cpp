#include "app/autoplay_level.h"

#include <algorithm>
#include <array>

#include "app/autoplay_pilot.h"
#include "platform/store/active_store.h"
#include "platform/store/store.h"

namespace aq {

namespace {
constexpr std::array<int, 15> kLevelTargets{1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4};
}  // namespace

int LevelTarget(int level) { return kLevelTargets[static_cast<std::size_t>(std::clamp(level, 1, 15) - 1)]; }

void PrepareAutoplayStart(AppOptions& options) {
  if (!options.autoplay || options.level <= 0) return;
  if (options.scene.empty() || options.scene == "IntroVideo") options.scene = "Level3";
}

void StoreAutoplayLevel(const AppOptions& options) {
  if (!options.autoplay || options.level <= 0) return;
  Store& store = ActiveStore();
  store.SetInt("CurrentLevel", options.level);
  store.SetInt("TargetValue", LevelTarget(options.level));
  store.SetInt("TotalUnlockLevels", std::max(store.GetInt("TotalUnlockLevels", 0), options.level));
}

bool AutoplayLevelDone(const AppOptions& options, const AutoplayPilot& pilot) {
  return options.level > 0 && (pilot.summary().levelsWon + pilot.summary().levelsLost) > 0;
}

int AutoplayExitCode(const AppOptions& options, const AutoplayPilot& pilot) {
  if (options.level <= 0) return 0;
  return pilot.summary().levelsWon > 0 ? 0 : 1;
}

}  // namespace aq
