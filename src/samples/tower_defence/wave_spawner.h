#pragma once
// Spawns the level's waves one after another once the previous wave is gone, with a
// countdown between them, and reports the win after the last.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_components.h"
#include "samples/tower_defence/wave.h"

namespace aq {

class GameManager;

class WaveSpawner : public Behaviour {
  AQ_COMPONENT(WaveSpawner)
  /// Enemies of the current wave not yet killed or through.
  static int EnemiesAlive;
  std::vector<Wave> waves;
  Ref<Transform> spawnPoint;
  float timeBetweenWaves = 5;
  Ref<Text> waveCountdownText;
  Ref<GameManager> gameManager;

  void Awake() override;
  void Start() override;
  void Update() override;
  Routine SpawnWave();
  void SpawnEnemy(const TemplateRef& enemy);
  /// Countdown label text: at least two integer digits and two decimals ("04.37").
  [[nodiscard]] static std::string FormatCountdown(float seconds);

 private:
  float countdown = 2;
  int waveIndex = 0;
  bool spawning_ = false;
};

}  // namespace aq
