#pragma once
// The game-over screen: retry the level or go back to the menu.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/packages/fx/scene_fader.h"

namespace aq {

class GameOver : public Behaviour {
  AQ_COMPONENT(GameOver)
  std::string menuSceneName = "MainMenu";
  Ref<SceneFader> sceneFader;
  void Retry();
  void Menu();
};

}  // namespace aq
