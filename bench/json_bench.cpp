// JSON reading and scene loading at scale: the parser must stay linear in the text.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "platform/core/json.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/scene/scene_loader.h"

namespace aq {
namespace {

// Three objects give "[{},{},{}]". The text is 3n + 1 bytes long for n of at least 1, so n = 30000
// makes 90001 bytes holding almost nothing but structure.
std::string EmptyObjects(int n) {
  std::string text = "[";
  for (int i = 0; i < n; ++i) text += i ? ",{}" : "{}";
  return text + "]";
}

void BM_JsonEmptyObjects(benchmark::State& state) {
  const std::string text = EmptyObjects(static_cast<int>(state.range(0)));
  JsonLimits limits;
  for (auto _ : state) benchmark::DoNotOptimize(ParseJson(text, nullptr, limits));
  // Bytes per second makes growth easy to see: linear parsing keeps the rate about level from
  // 30000 to 300000 objects, while quadratic parsing would cut it about tenfold.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_JsonEmptyObjects)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);

// One object with many distinct keys, such as "key0": 0,"key1": 1. A parser that searched all
// earlier keys on each insertion would take about 100 times as long for 10 times the keys.
void BM_JsonWideObject(benchmark::State& state) {
  std::string text = "{";
  for (int i = 0; i < state.range(0); ++i) text += fmt::format("{}\"key{}\": {}", i ? "," : "", i, i);
  text += "}";
  for (auto _ : state) benchmark::DoNotOptimize(ParseJson(text));
}
BENCHMARK(BM_JsonWideObject)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A scene of n objects, each with a transform and a child, parsed and built.
std::string SceneOf(int n) {
  // In the format string doubled braces print as single ones, and the first lone pair takes the
  // comma, which is empty for object 0. The x position repeats every 100 objects: Box101 sits at x
  // = 1.
  std::string text = R"({"name": "Big", "objects": [)";
  for (int i = 0; i < n; ++i) {
    text += fmt::format(R"({}{{"name": "Box{}", "components": [{{"type": "Transform", "localPosition": [{}, 0, 1]}}],
                          "children": [{{"name": "Top"}}]}})",
                        i ? "," : "", i, i % 100);
  }
  return text + "]}";
}

// Times parsing, building and destroying together; the text, engine and loader are made once,
// outside the loop.
void BM_SceneLoad(benchmark::State& state) {
  const std::string text = SceneOf(static_cast<int>(state.range(0)));
  EngineOptions options;
  options.inMemoryStore = true;
  options.offline = true;
  Engine engine(options);
  SceneLoader loader(options.assetDir);
  for (auto _ : state) {
    std::string error;
    auto desc = loader.ParseSceneText(text, "Big.json", &error);
    if (!desc) {
      // SkipWithError only marks the run as failed, so the break is needed to keep from using an
      // empty description.
      state.SkipWithError(error.c_str());
      break;
    }
    World& world = engine.world();
    // Each pass builds under a new scene id, which is then all DestroyScene needs to name that
    // pass's objects.
    const int scene = world.NewSceneId();
    if (!loader.BuildScene(world, *desc, scene, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    world.DestroyScene(scene);
  }
}
BENCHMARK(BM_SceneLoad)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aq
