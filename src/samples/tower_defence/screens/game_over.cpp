/*
 * Both buttons leave through the shared FadeTo helper; Retry loads the running scene by name, so
 * the same screen serves any level.
 */
#include "samples/tower_defence/screens/game_over.h"

#include "samples/tower_defence/screens/fade_to.h"

namespace aq {

AQ_DEFINE_TYPE(GameOver, Behaviour)
void GameOver::Reflect(TypeBuilder<GameOver>& t) {
  t.Field("menuSceneName", &GameOver::menuSceneName)
      .Field("sceneFader", &GameOver::sceneFader)
      .Method("Retry", &GameOver::Retry)
      .Method("Menu", &GameOver::Menu);
}

void GameOver::Retry() { FadeTo(sceneFader, RunningSceneName()); }
void GameOver::Menu() { FadeTo(sceneFader, menuSceneName); }

}  // namespace aq
