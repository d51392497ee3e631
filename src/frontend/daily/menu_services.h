#pragma once
// The main menu's services that the daily panels call: the own audio manager's sounds
// and the main-menu manager (the object named "Main Menu Manager"). They are reached by
// their reflected names, so either may be missing from a scene: the step is skipped.
#include <string_view>

namespace aq::MenuServices {

/// Calls a method of the scene's own audio manager (Play_ButtonClickSound, Play_CoinSound).
void PlayOwnSound(std::string_view method);
/// Sets the main-menu manager's coin label (its playerCoinsText) to a number.
void ShowMenuCoins(int coins);
/// Calls a method of the main-menu manager (HideDailyRewardPanel, ...).
void CallMenuManager(std::string_view method);

}  // namespace aq::MenuServices
