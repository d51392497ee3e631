/*
 * Runs the two buttons of the level-complete screen. Continue saves progress under "levelReached",
 * the key LevelSelector reads to lock its buttons, before it changes the scene.
 */
#include "samples/tower_defence/screens/complete_level.h"

#include <algorithm>

#include "platform/store/active_store.h"
#include "samples/tower_defence/screens/fade_to.h"

namespace aq {

AQ_DEFINE_TYPE(CompleteLevel, Behaviour)
void CompleteLevel::Reflect(TypeBuilder<CompleteLevel>& t) {
  t.Field("menuSceneName", &CompleteLevel::menuSceneName)
      .Field("nextLevel", &CompleteLevel::nextLevel)
      .Field("levelToUnlock", &CompleteLevel::levelToUnlock)
      .Field("sceneFader", &CompleteLevel::sceneFader)
      .Method("Continue", &CompleteLevel::Continue)
      .Method("Menu", &CompleteLevel::Menu);
}

void CompleteLevel::Continue() {
  // Completing an earlier level again never lowers the level reached.
  int reached = ActiveStore().GetInt("levelReached", 1);
  // With levelToUnlock 2, a stored 1 becomes 2, while a stored 5 stays 5.
  ActiveStore().SetInt("levelReached", std::max(reached, levelToUnlock));
  FadeTo(sceneFader, nextLevel);
}

void CompleteLevel::Menu() { FadeTo(sceneFader, menuSceneName); }

}  // namespace aq
