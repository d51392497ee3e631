#pragma once
// --autoplay --level N: the level is chosen as level selection would choose it (stored
// level, its target, the unlock), the run starts in the level scene and ends at the result.
#include "app/app_options.h"

namespace aq {

class AutoplayPilot;

/// Target count of a level (1..15), as level selection stores it.
[[nodiscard]] int LevelTarget(int level);
/// Names the level scene as the start when a level is asked for and no scene is.
void PrepareAutoplayStart(AppOptions& options);
/// Stores the chosen level, its target and its unlock; call once the engine exists.
void StoreAutoplayLevel(const AppOptions& options);
/// True once a run with a chosen level has its result (won or lost), or, with --until-won
/// N, once level N has been won.
[[nodiscard]] bool AutoplayLevelDone(const AppOptions& options, const AutoplayPilot& pilot);
/// Exit code of an autoplay run: with a chosen level (or --until-won N) 0 only when it
/// (level N) was won.
[[nodiscard]] int AutoplayExitCode(const AppOptions& options, const AutoplayPilot& pilot);

}  // namespace aq
