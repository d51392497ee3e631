#pragma once
// The level-complete screen: stores the level reached and goes on, or back to the menu.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/packages/fx/scene_fader.h"

namespace aq {

class CompleteLevel : public Behaviour {
  AQ_COMPONENT(CompleteLevel)
  std::string menuSceneName = "MainMenu";
  std::string nextLevel = "Level02";
  int levelToUnlock = 2;
  Ref<SceneFader> sceneFader;

  void Continue();
  void Menu();
};

}  // namespace aq
