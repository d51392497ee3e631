#pragma once
// The main menu's services that the daily panels call: the own audio manager's sounds
// and the main-menu manager (the object named "Main Menu Manager"). Either may be
// missing from a scene; the step that needs it is then skipped.
namespace aq {
class AudioManager_New;
class MainMenuManager;
}  // namespace aq

namespace aq::MenuServices {

/// The scene's own audio manager, or nullptr.
[[nodiscard]] AudioManager_New* OwnAudio();
/// The component on the object named "Main Menu Manager", or nullptr.
[[nodiscard]] MainMenuManager* MenuManager();
/// Sets the main-menu manager's coin label (its playerCoinsText) to a number.
void ShowMenuCoins(int coins);

}  // namespace aq::MenuServices
