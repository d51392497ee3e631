/*
 * Gives the menu screens one way to change scene, with or without a fader.
 */
#include "samples/tower_defence/screens/fade_to.h"

#include "platform/core/world.h"
#include "platform/scene/scene_system.h"

namespace aq {

void FadeTo(const Ref<SceneFader>& fader, const std::string& scene) {
  if (SceneFader* f = fader.Get()) {
    f->FadeTo(scene);
  } else {
    SceneManager::LoadScene(scene);
  }
}

std::string RunningSceneName() {
  World* w = World::CurrentOrNull();
  // Without a current world the name is empty.
  return w ? w->activeSceneName : std::string();
}

}  // namespace aq
