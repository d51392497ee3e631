// The level scene: one frame of the heaviest layout while the autoplay pilot plays it,
// one frame of the most armed layout with every launcher and soldier firing at a gorilla
// that never dies (median and 99th percentile of each), and loading the level scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/autoplay_pilot.h"
#include "bench/bench_scene.h"
#include "level/enemies/enemy_advanced.h"
#include "level/flow/in_game_ui_manager.h"
#include "level/gorilla/player_manager.h"
#include "level/turret/turret.h"
#include "platform/core/json.h"
#include "platform/engine.h"
#include "platform/scene/scene_system.h"
#include "platform/store/active_store.h"
#include "platform/store/store.h"

namespace aq {
namespace {

int CountObjects(const Value& v) {
  int n = v.IsObject() ? 1 : 0;
  if (const Value* kids = v.IsObject() ? v.Find("children") : nullptr)
    for (const Value& k : kids->Items()) n += CountObjects(k);
  return n;
}

bool Says(const Value& object, std::string_view key, std::string_view text) {
  const Value* v = object.Find(key);
  return v && v->IsString() && v->AsString() == text;
}

// Launchers (by their tag) and soldiers (by their template) in a layout.
int CountHostile(const Value& v) {
  if (!v.IsObject()) return 0;
  int n = Says(v, "tag", "MissileLauncher") || Says(v, "template", "Soldier") ? 1 : 0;
  if (const Value* kids = v.Find("children"))
    for (const Value& k : kids->Items()) n += CountHostile(k);
  return n;
}

// The layout that counts highest, as its level number.
int LevelWithMost(int (*count)(const Value&)) {
  int best = 1, most = -1;
  for (int level = 1; level <= 15; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/Level%02d.json", level);
    const auto layout = ReadJsonFile((std::filesystem::path(AQ_ASSET_DIR) / name).string());
    const int n = layout ? count(*layout) : 0;
    if (n > most) {
      most = n;
      best = level;
    }
  }
  return best;
}

// Times each frame (before() runs first, untimed); the countdown never ends under the
// benchmark.
void TimeLevelFrames(benchmark::State& state, Engine& engine, const std::function<void(float)>& before) {
  TimeEachFrame(state, engine, [&before](float dt) {
    if (InGameUIManager* flow = InGameUIManager::Instance()) flow->TimeValue = 120;
    before(dt);
  });
  state.counters["objects"] = static_cast<double>(engine.world().ObjectCount());
}

// An engine playing the level scene on the given layout; null (the benchmark skipped) when
// the scene cannot be loaded.
std::unique_ptr<Engine> StartLevel(benchmark::State& state, int level) {
  EngineOptions o;
  // The level's video buttons name the keep-alive ad services, as in the running game.
  o.persistentTemplates = {"SoundServices", "AdServices"};
  return StartBenchScene(state, "Level3", o, [level] {
    ActiveStore().SetInt("CurrentLevel", level);
    ActiveStore().SetInt("TargetValue", 1000);  // never won: every frame plays
  });
}

void BM_LevelStepHeaviestLayout(benchmark::State& state) {
  const int level = LevelWithMost(CountObjects);
  auto engine = StartLevel(state, level);
  if (!engine) return;
  AutoplayPilot pilot(*engine);
  for (int i = 0; i < 120; ++i) {
    pilot.BeforeFrame(1.0f / 60.0f);
    engine->Frame(1.0f / 60.0f);
  }
  TimeLevelFrames(state, *engine, [&](float dt) { pilot.BeforeFrame(dt); });
  state.counters["level"] = level;
}
BENCHMARK(BM_LevelStepHeaviestLayout)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// Every launcher and soldier of the most armed layout in range of the gorilla and firing
// all the time: the gorilla stands still and its power is topped up before each frame.
void BM_LevelStepUnderFire(benchmark::State& state) {
  const int level = LevelWithMost(CountHostile);
  auto engine = StartLevel(state, level);
  if (!engine) return;
  auto keepAlive = [](float) {
    if (PlayerManager* gorilla = PlayerManager::Instance()) gorilla->gorillaPower = 100;
  };
  for (int i = 0; i < 120; ++i) {
    keepAlive(0);
    engine->Frame(1.0f / 60.0f);
  }
  // The scene holds every layout; the level's own is switched on by the first frames.
  World& world = engine->world();
  int launchers = 0, soldiers = 0;
  for (const Ref<Component>& r : world.ComponentsOfType(Turret::StaticType()))
    if (auto* t = static_cast<Turret*>(r.Get()); t && t->isActiveAndEnabled()) {
      t->range = 1e4f;
      ++launchers;
    }
  std::vector<EnemyAdvanced*> armed;
  for (const Ref<Component>& r : world.ComponentsOfType(EnemyAdvanced::StaticType()))
    if (auto* s = static_cast<EnemyAdvanced*>(r.Get()); s && s->isActiveAndEnabled()) {
      s->DetectDistance = s->AttackDistance = 1e4f;
      armed.push_back(s);
      ++soldiers;
    }
  int shotsBefore = 0;
  for (const EnemyAdvanced* s : armed) shotsBefore += s->ShotsFired();
  TimeLevelFrames(state, *engine, keepAlive);
  int shots = -shotsBefore;
  for (const EnemyAdvanced* s : armed) shots += s->ShotsFired();
  state.counters["level"] = level;
  state.counters["launchers"] = launchers;
  state.counters["soldiers"] = soldiers;
  state.counters["soldier_shots"] = shots;
}
BENCHMARK(BM_LevelStepUnderFire)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelScene(benchmark::State& state) {
  auto engine = StartLevel(state, LevelWithMost(CountObjects));
  if (!engine) return;
  for (auto _ : state) {
    if (!engine->scenes().LoadSceneNow("Level3")) {
      state.SkipWithError("Level3 cannot be loaded");
      return;
    }
  }
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aq
