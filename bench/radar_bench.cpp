// The radar's per-frame update of 200 markers, with and without the direct-view ray.
#include <benchmark/benchmark.h>

#include "app/register_all_types.h"
#include "level/radar/ui_radar_v3.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/engine.h"
#include "platform/physics/colliders.h"

namespace aq {
namespace {

// Builds a headless world with one radar and its tagged targets, then times direct calls to the
// radar's Update. MakeRadarScene runs one engine frame first, so the markers exist before timing
// starts. The scene owns the engine, and the radar pointer is borrowed from that engine's world,
// so it must not outlive it.
struct RadarScene {
  std::unique_ptr<Engine> engine;
  UIRadarV3* radar = nullptr;
};

RadarScene MakeRadarScene(int targets, bool directView) {
  LogSink::SetEcho(false);
  RegisterAllTypes();
  EngineOptions o;
  o.inMemoryStore = true;
  o.headless = true;
  RadarScene s;
  s.engine = std::make_unique<Engine>(o);
  World& w = s.engine->world();
  GameObject* cam = w.CreateGameObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  GameObject* canvas = w.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  // A fixed seed gives the runs with and without direct view the same target positions, so their
  // times compare.
  Random::InitState(1);
  for (int i = 0; i < targets; ++i) {
    GameObject* t = w.CreateGameObject("Target");
    t->SetTag("Target");
    t->transform()->SetPosition({Random::Range(-30.0f, 30.0f), Random::Range(-5.0f, 5.0f), Random::Range(1.0f, 60.0f)});
    if (directView) t->AddComponent<BoxCollider>();
  }
  GameObject* radarObj = w.CreateGameObject("Radar");
  auto* rt = radarObj->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  radarObj->transform()->SetParent(canvas->transform(), false);
  s.radar = radarObj->AddComponent<UIRadarV3>();
  // Must match the tag given to the targets above, and be set before the frame below.
  s.radar->m_Tag = "Target";
  s.radar->m_DirectViewOnly = directView;
  s.radar->m_UseAlphaBlending = true;
  s.radar->m_UseLerps = true;
  s.radar->m_LerpMoves = true;
  s.engine->Frame(1.0f / 60);  // Start builds the markers
  return s;
}

void BM_RadarUpdate(benchmark::State& state) {
  RadarScene s = MakeRadarScene(static_cast<int>(state.range(0)), state.range(1) != 0);
  // No engine frame runs in the loop, so the rest of the engine stays out of the timing.
  for (auto _ : state) s.radar->Update();
  // Ten iterations with 200 markers count as 2,000 items, making the rate per marker.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RadarUpdate)->Args({200, 0})->Args({200, 1})->ArgNames({"markers", "directView"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace aq
