#pragma once
// The tower-defence template's menu: play its first level, or quit.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/packages/fx/scene_fader.h"

namespace aq {

class MainMenu : public Behaviour {
  AQ_COMPONENT(MainMenu)
  std::string levelToLoad = "MainLevel";
  Ref<SceneFader> sceneFader;
  void Play();
  void Quit();
};

}  // namespace aq
