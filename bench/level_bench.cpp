// The level scene: one frame of the heaviest layout while the autoplay pilot plays it
// (median and 99th percentile of the frame), and loading the level scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/autoplay_pilot.h"
#include "app/register_all_types.h"
#include "level/flow/in_game_ui_manager.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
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

// The layout with the most objects, as its level number.
int HeaviestLevel() {
  int best = 1, most = -1;
  for (int level = 1; level <= 15; ++level) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/Level%02d.json", level);
    const auto layout = ReadJsonFile((std::filesystem::path(AQ_ASSET_DIR) / name).string());
    const int count = layout ? CountObjects(*layout) : 0;
    if (count > most) {
      most = count;
      best = level;
    }
  }
  return best;
}

std::unique_ptr<Engine> MakeEngine(int level) {
  LogSink::SetEcho(false);
  RegisterAllTypes();
  EngineOptions o;
  o.inMemoryStore = true;
  o.headless = true;
  // The level's video buttons name the keep-alive ad services, as in the running game.
  o.persistentTemplates = {"SoundServices", "AdServices"};
  auto engine = std::make_unique<Engine>(o);
  ActiveStore().SetInt("CurrentLevel", level);
  ActiveStore().SetInt("TargetValue", 1000);  // never won: every frame plays
  return engine;
}

void BM_LevelStepHeaviestLayout(benchmark::State& state) {
  const int level = HeaviestLevel();
  auto engine = MakeEngine(level);
  if (!engine->Start("Level3")) {
    state.SkipWithError("Level3 cannot be loaded");
    return;
  }
  AutoplayPilot pilot(*engine);
  constexpr float kStep = 1.0f / 60.0f;
  for (int i = 0; i < 120; ++i) {
    pilot.BeforeFrame(kStep);
    engine->Frame(kStep);
  }
  std::vector<double> micros;
  for (auto _ : state) {
    // The countdown never ends under the benchmark.
    if (InGameUIManager* flow = InGameUIManager::Instance()) flow->TimeValue = 120;
    const auto t0 = std::chrono::steady_clock::now();
    pilot.BeforeFrame(kStep);
    engine->Frame(kStep);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  }
  state.counters["level"] = level;
  state.counters["objects"] = static_cast<double>(engine->world().ObjectCount());
}
BENCHMARK(BM_LevelStepHeaviestLayout)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelScene(benchmark::State& state) {
  auto engine = MakeEngine(HeaviestLevel());
  // The first start spawns the keep-alive services the level's buttons name.
  if (!engine->Start("Level3")) {
    state.SkipWithError("Level3 cannot be loaded");
    return;
  }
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
