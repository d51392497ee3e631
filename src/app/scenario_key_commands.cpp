// Scenario command for the keyboard: `key NAME` presses a key (Escape, P, F12...) for
// exactly one frame, as a player's tap reaches the game.
#include "app/scenario_script.h"
#include "platform/input/input_system.h"
#include "platform/input/key_code.h"

namespace aq {

void RegisterKeyScenarioCommands() {
  ScenarioCommands::Register("key", [](ScenarioContext& c, const std::vector<ScriptToken>& a, std::string* e) {
    if (a.size() != 1) {
      *e = "usage: key NAME (a key name such as Escape, P or Space)";
      return false;
    }
    const std::optional<KeyCode> key = KeyCodeFromName(a[0].text);
    if (!key) {
      *e = "unknown key '" + a[0].text + "'";
      return false;
    }
    InputSystem* in = InputSystem::Current();
    if (!in) {
      *e = "the input system is not running";
      return false;
    }
    in->KeyDown(*key);
    c.Frame();
    in->KeyUp(*key);
    return true;
  });
}

}  // namespace aq
