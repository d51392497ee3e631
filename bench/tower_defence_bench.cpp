// The tower-defence template under load: MainLevel with 200 enemies on the path and 30
// turrets (standard, missile and laser kinds) firing at them; one headless frame, with its
// median and 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/bench_scene.h"
#include "platform/core/world.h"
#include "platform/packages/tower_defence/waypoints.h"
#include "platform/scene/scene_system.h"
#include "samples/tower_defence/enemy_turret.h"
#include "samples/tower_defence/player_stats.h"
#include "samples/tower_defence/wave_spawner.h"

namespace aq {
namespace {

void BM_TowerDefenceStep200Enemies30Turrets(benchmark::State& state) {
  EngineOptions o;
  o.offline = true;
  auto engine = StartBenchScene(state, "MainLevel", o);
  if (!engine) return;
  engine->Frame(1.0f / 60);
  // The spawner stays out of the way: the benchmark places its own enemies.
  if (GameObject* master = engine->world().Find("GameMaster"))
    if (auto* spawner = master->GetComponent<WaveSpawner>()) spawner->SetEnabled(false);
  PlayerStats::Lives = 1000000;
  const TemplateRef kinds[] = {{"TDStandardTurret"}, {"TDMissileLauncher"}, {"TDLaserBeamer"}};
  for (int i = 0; i < 30; ++i) {
    // Turrets in a ring around the middle of the map, in reach of the path.
    const float a = static_cast<float>(i) * 0.2094f;
    Instantiate(kinds[i % 3], {std::cos(a) * 22.0f, 0, std::sin(a) * 22.0f}, Math::Identity());
  }
  // Enemies spread along the path, tough enough to live through the measured frames.
  std::vector<Ref<GameObject>> enemies;
  for (int i = 0; i < 200; ++i) {
    Transform* from = Waypoints::At(i % std::max(1, Waypoints::Count()));
    GameObject* e = Instantiate(TemplateRef{"TDEnemyTough"}, from ? from->position() : Vector3(0), Math::Identity());
    if (auto* et = e ? e->GetComponent<EnemyTurret>() : nullptr) et->startHealth = 1e9f;
    enemies.emplace_back(e);
  }
  WaveSpawner::EnemiesAlive = 200;
  for (int i = 0; i < 60; ++i) engine->Frame(1.0f / 60);
  TimeEachFrame(state, *engine);
  int alive = 0;
  for (const auto& e : enemies) alive += e ? 1 : 0;
  state.counters["enemies"] = alive;
}
BENCHMARK(BM_TowerDefenceStep200Enemies30Turrets)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace aq
