#include "samples/tower_defence/wave_spawner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/scene/scene_system.h"
#include "samples/tower_defence/game_manager.h"
#include "samples/tower_defence/player_stats.h"

namespace aq {

int WaveSpawner::EnemiesAlive = 0;

AQ_DEFINE_TYPE(Wave, void)
void Wave::Reflect(TypeBuilder<Wave>& t) {
  t.Field("enemy", &Wave::enemy).Field("count", &Wave::count).Field("rate", &Wave::rate);
}

AQ_DEFINE_TYPE(WaveSpawner, Behaviour)
void WaveSpawner::Reflect(TypeBuilder<WaveSpawner>& t) {
  t.StaticField("EnemiesAlive", &WaveSpawner::EnemiesAlive)
      .Field("waves", &WaveSpawner::waves)
      .Field("spawnPoint", &WaveSpawner::spawnPoint)
      .Field("timeBetweenWaves", &WaveSpawner::timeBetweenWaves)
      .Field("countdown", &WaveSpawner::countdown)
      .Field("waveCountdownText", &WaveSpawner::waveCountdownText)
      .Field("gameManager", &WaveSpawner::gameManager)
      .Field("waveIndex", &WaveSpawner::waveIndex)
      .Method("SpawnWave", &WaveSpawner::SpawnWave);
}

void WaveSpawner::Awake() {
  // A level left with enemies alive must not hold up the next one.
  EnemiesAlive = 0;
}

void WaveSpawner::Start() {
  // Again once the previous scene is gone: its last enemies may still have left the path
  // while it was being replaced.
  EnemiesAlive = 0;
}

std::string WaveSpawner::FormatCountdown(float seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%05.2f", std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f);
  return buf;
}

void WaveSpawner::Update() {
  if (EnemiesAlive > 0) return;
  if (waveIndex >= static_cast<int>(waves.size())) {
    // Only once the last wave's spawn routine has finished spawning.
    if (spawning_) return;
    if (GameManager* gm = gameManager.Get()) gm->WinLevel();
    SetEnabled(false);
    return;
  }
  if (countdown <= 0) {
    // One spawn routine at a time: a long wave never overlaps the next.
    if (!spawning_) {
      StartCoroutine(SpawnWave());
      countdown = timeBetweenWaves;
    }
    return;
  }
  countdown = std::max(countdown - Time::deltaTime(), 0.0f);
  if (Text* label = waveCountdownText.Get()) label->text = FormatCountdown(countdown);
}

Routine WaveSpawner::SpawnWave() {
  if (waveIndex < 0 || waveIndex >= static_cast<int>(waves.size())) co_return;
  spawning_ = true;
  PlayerStats::Rounds += 1;
  Wave wave = waves[static_cast<std::size_t>(waveIndex)];
  EnemiesAlive = wave.count;
  for (int i = 0; i < wave.count; ++i) {
    SpawnEnemy(wave.enemy);
    co_await WaitForSeconds(wave.rate > 0 ? 1.0f / wave.rate : 0.0f);
  }
  waveIndex += 1;
  spawning_ = false;
}

void WaveSpawner::SpawnEnemy(const TemplateRef& enemy) {
  Transform* at = spawnPoint.Get();
  if (enemy.IsEmpty()) return;
  Instantiate(enemy, at ? at->position() : Vector3(0), at ? at->rotation() : Math::Identity());
}

}  // namespace aq
