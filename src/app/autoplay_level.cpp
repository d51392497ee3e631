/*
 * Sets up an autoplay run of one chosen level and judges when it is over and whether it succeeded.
 * The scene and stored keys are set before play; the last two functions only read the pilot's
 * summary.
 */
#include "app/autoplay_level.h"

#include <algorithm>
#include <array>

#include "app/autoplay_pilot.h"
#include "progress/stored_keys.h"

namespace aq {

namespace {
constexpr std::array<int, 15> kLevelTargets{1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4};
}  // namespace

// Level 7 reads index 6 and gives 2; numbers outside 1 to 15 use the nearest end.
int LevelTarget(int level) { return kLevelTargets[static_cast<std::size_t>(std::clamp(level, 1, 15) - 1)]; }

void PrepareAutoplayStart(AppOptions& options) {
  if (!options.autoplay || options.level <= 0) return;
  if (options.scene.empty() || options.scene == "IntroVideo") options.scene = "Level3";
}

void StoreAutoplayLevel(const AppOptions& options) {
  if (!options.autoplay || options.level <= 0) return;
  keys::Set(keys::CurrentLevel, options.level);
  keys::Set(keys::TargetValue, LevelTarget(options.level));
  // Taking the larger value keeps levels already unlocked when a lower one is chosen.
  keys::Set(keys::TotalUnlockLevels, std::max(keys::Get(keys::TotalUnlockLevels), options.level));
}

bool AutoplayLevelDone(const AppOptions& options, const AutoplayPilot& pilot) {
  if (options.untilWon > 0) return pilot.summary().highestLevelWon >= options.untilWon;
  return options.level > 0 && (pilot.summary().levelsWon + pilot.summary().levelsLost) > 0;
}

int AutoplayExitCode(const AppOptions& options, const AutoplayPilot& pilot) {
  // A run that ends before level N is won gives 1.
  if (options.untilWon > 0) return pilot.summary().highestLevelWon >= options.untilWon ? 0 : 1;
  if (options.level <= 0) return 0;
  return pilot.summary().levelsWon > 0 ? 0 : 1;
}

}  // namespace aq
