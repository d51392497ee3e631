// The level scene under load: one frame of the heaviest of the fifteen layouts (median
// and 99th percentile of single steps), and building the level scene from its files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/register_all_types.h"
#include "level/flow/in_game_ui_manager.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/scene_system.h"
#include "progress/stored_keys.h"

namespace aq {
namespace {

constexpr float kStep = 1.0f / 60.0f;

std::unique_ptr<Engine> MakeLevelEngine() {
  LogSink::SetEcho(false);
  RegisterAllTypes();
  EngineOptions o;
  o.inMemoryStore = true;
  o.headless = true;
  return std::make_unique<Engine>(o);
}

// Level number (1..15) of the layout with the most objects.
int HeaviestLevel(Engine& engine) {
  auto& loader = engine.scenes().Loader();
  int best = 1;
  std::size_t most = 0;
  const auto names = loader.LevelNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string error;
    const ObjectDesc* d = loader.Template(names[i], &error);
    if (d && d->children.size() > most) {
      most = d->children.size();
      best = static_cast<int>(i) + 1;
    }
  }
  return best;
}

void BM_LevelStepHeaviestLayout(benchmark::State& state) {
  auto engine = MakeLevelEngine();
  const int level = HeaviestLevel(*engine);
  keys::Set(keys::CurrentLevel, level);
  keys::Set(keys::TargetValue, 99);  // the level runs on, never won
  if (!engine->Start("Level3")) {
    state.SkipWithError("Level3 does not load");
    return;
  }
  for (int i = 0; i < 60; ++i) engine->Frame(kStep);
  std::vector<double> micros;
  for (auto _ : state) {
    // Keep the countdown from ending the level (a failed level freezes time and gets cheap).
    if (InGameUIManager* flow = InGameUIManager::Instance()) flow->TimeValue = 120;
    auto t0 = std::chrono::steady_clock::now();
    engine->Frame(kStep);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["level"] = level;
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["objects"] = static_cast<double>(engine->world().ObjectCount());
  }
}
BENCHMARK(BM_LevelStepHeaviestLayout)->Unit(benchmark::kMicrosecond)->Iterations(1200);

void BM_LoadLevelScene(benchmark::State& state) {
  auto engine = MakeLevelEngine();
  keys::Set(keys::CurrentLevel, 1);
  if (!engine->Start("Level3")) {
    state.SkipWithError("Level3 does not load");
    return;
  }
  for (auto _ : state) {
    SceneManager::LoadScene("Level3");
    engine->Frame(kStep);  // the load is applied at the end of the frame
  }
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aq
