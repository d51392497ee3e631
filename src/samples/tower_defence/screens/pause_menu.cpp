/*
 * Pauses the game by switching a panel and the time scale together. Retry and Menu call Toggle
 * before changing scene.
 */
#include "samples/tower_defence/screens/pause_menu.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "samples/tower_defence/screens/fade_to.h"

namespace aq {

AQ_DEFINE_TYPE(PauseMenu, Behaviour)
void PauseMenu::Reflect(TypeBuilder<PauseMenu>& t) {
  t.Field("ui", &PauseMenu::ui)
      .Field("menuSceneName", &PauseMenu::menuSceneName)
      .Field("sceneFader", &PauseMenu::sceneFader)
      .Method("Toggle", &PauseMenu::Toggle)
      .Method("Retry", &PauseMenu::Retry)
      .Method("Menu", &PauseMenu::Menu);
}

void PauseMenu::Update() {
  if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::P)) Toggle();
}

void PauseMenu::Toggle() {
  GameObject* panel = ui.Get();
  if (!panel) return;
  panel->SetActive(!panel->activeSelf());
  // Read after the switch: a panel just shown gives scale 0, one just hidden gives 1.
  Time::SetTimeScale(panel->activeSelf() ? 0.0f : 1.0f);
}

void PauseMenu::Retry() {
  // Closing the open panel sets the time scale back to 1 before the scene changes.
  Toggle();
  FadeTo(sceneFader, RunningSceneName());
}

void PauseMenu::Menu() {
  Toggle();
  FadeTo(sceneFader, menuSceneName);
}

}  // namespace aq
