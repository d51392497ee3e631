#pragma once
// The tower-defence pause panel: Escape or P shows and hides it; shown, the game stands.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/packages/fx/scene_fader.h"

namespace aq {

class PauseMenu : public Behaviour {
  AQ_COMPONENT(PauseMenu)
  Ref<GameObject> ui;
  std::string menuSceneName = "MainMenu";
  Ref<SceneFader> sceneFader;
  void Update() override;
  void Toggle();
  void Retry();
  void Menu();
};

}  // namespace aq
