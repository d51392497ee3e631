/*
 * Watches the player's lives and records the end of the level in the static GameIsOver, which the
 * camera also reads. EndGame and WinLevel each set the flag before showing their panel, so
 * whichever runs first shuts out the other.
 */
#include "samples/tower_defence/game_manager.h"

#include "platform/core/game_object.h"
#include "samples/tower_defence/player_stats.h"

namespace aq {

bool GameManager::GameIsOver = false;

AQ_DEFINE_TYPE(GameManager, Behaviour)
void GameManager::Reflect(TypeBuilder<GameManager>& t) {
  t.StaticField("GameIsOver", &GameManager::GameIsOver)
      .Field("gameOverUI", &GameManager::gameOverUI)
      .Field("completeLevelUI", &GameManager::completeLevelUI)
      .Method("WinLevel", &GameManager::WinLevel)
      .Method("EndGame", &GameManager::EndGame);
}

// The flag is static and outlives the scene, so a replayed level must clear it here.
void GameManager::Start() { GameIsOver = false; }

void GameManager::Update() {
  if (GameIsOver) return;
  if (PlayerStats::Lives <= 0) EndGame();
}

void GameManager::EndGame() {
  if (GameIsOver) return;
  GameIsOver = true;
  if (GameObject* ui = gameOverUI.Get()) ui->SetActive(true);
}

void GameManager::WinLevel() {
  // A win after the game is over changes nothing.
  if (GameIsOver) return;
  GameIsOver = true;
  if (GameObject* ui = completeLevelUI.Get()) ui->SetActive(true);
}

}  // namespace aq
