// Cost of the world's indexes: finding by tag among many objects, and tearing down a
// city of objects that carry static colliders (flat, and all under one root as a level
// scene holds them).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/physics/colliders.h"

namespace aq {
namespace {

std::unique_ptr<Engine> MakeEngine() {
  LogSink::SetEcho(false);
  EngineOptions o;
  o.inMemoryStore = true;
  return std::make_unique<Engine>(o);
}

GameObject* Tagged(World& world, const char* name, const char* tag) {
  GameObject* go = world.CreateGameObject(name);
  go->SetTag(tag);
  return go;
}

// n objects, of which every 1000th is an "Enemy" and the rest "Building"s.
void BuildTaggedCity(World& world, int n) {
  for (int i = 0; i < n; ++i) Tagged(world, "o", i % 1000 == 0 ? "Enemy" : "Building");
}

void BM_FindGameObjectsWithTag(benchmark::State& state) {
  auto engine = MakeEngine();
  World& world = engine->world();
  BuildTaggedCity(world, static_cast<int>(state.range(0)));
  std::size_t found = 0;
  for (auto _ : state) {
    auto enemies = world.FindGameObjectsWithTag("Enemy");
    found = enemies.size();
    benchmark::DoNotOptimize(enemies.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindGameObjectsWithTag)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindWithTag(benchmark::State& state) {
  auto engine = MakeEngine();
  World& world = engine->world();
  BuildTaggedCity(world, static_cast<int>(state.range(0)));
  Tagged(world, "Player", "Player");  // the newest object, so a scan meets it last
  for (auto _ : state) benchmark::DoNotOptimize(world.FindWithTag("Player"));
}
BENCHMARK(BM_FindWithTag)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Builds n building objects with a box collider each; under one root when nested.
GameObject* BuildColliderCity(World& world, int n, bool nested) {
  GameObject* root = nested ? world.CreateGameObject("City") : nullptr;
  for (int i = 0; i < n; ++i) {
    GameObject* b = Tagged(world, "Building", "Building");
    b->SetActive(false);
    b->transform()->SetPosition({static_cast<float>(i % 115) * 14.0f, 5, static_cast<float>(i / 115) * 14.0f});
    b->AddComponent<BoxCollider>()->size = {8, 10, 8};
    if (root) b->transform()->SetParent(root->transform());
    b->SetActive(true);
  }
  return root;
}

// Destroys every building and runs the frame that removes them. The city is first left to
// settle for a second: the broadphase files freshly added bodies over its first steps, and
// that work belongs to building the city, not to tearing it down.
void BM_TeardownColliderCity(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool nested = state.range(1) != 0;
  auto engine = MakeEngine();
  World& world = engine->world();
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* root = BuildColliderCity(world, n, nested);
    for (int frame = 0; frame < 60; ++frame) engine->Frame(1.0f / 60);
    std::vector<GameObject*> all = world.FindGameObjectsWithTag("Building");
    state.ResumeTiming();
    if (root) {
      Destroy(root);
    } else {
      for (GameObject* go : all) Destroy(go);
    }
    engine->Frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TeardownColliderCity)
    ->Args({13000, 0})
    ->Args({13000, 1})
    ->ArgNames({"objects", "nested"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace aq
