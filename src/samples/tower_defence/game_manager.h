#pragma once
// Ends a tower-defence level: game over when the lives run out, level complete when the
// wave spawner reports the last wave cleared. The first result stands.
#include "platform/core/behaviour.h"

namespace aq {

class GameManager : public Behaviour {
  AQ_COMPONENT(GameManager)
  static bool GameIsOver;
  Ref<GameObject> gameOverUI;
  Ref<GameObject> completeLevelUI;

  void Start() override;
  void Update() override;
  void WinLevel();
  void EndGame();
};

}  // namespace aq
