/*
 * Starts an engine on a named scene and times its frames one at a time, for benchmarks that play
 * scenes. A caller passes the engine from StartBenchScene to TimeEachFrame after checking it for
 * null.
 */
#include "bench/bench_scene.h"

#include <chrono>

#include "app/frame_time_stats.h"
#include "app/register_all_types.h"
#include "platform/core/log.h"

namespace aq {

std::unique_ptr<Engine> StartBenchScene(benchmark::State& state, const std::string& scene, EngineOptions options,
                                        const std::function<void()>& beforeStart) {
  LogSink::SetEcho(false);
  RegisterAllTypes();
  // Set after the caller's options arrive, so these two override whatever was passed in.
  options.inMemoryStore = true;
  options.headless = true;
  auto engine = std::make_unique<Engine>(options);
  if (beforeStart) beforeStart();
  if (!engine->Start(scene)) {
    state.SkipWithError((scene + " cannot be loaded").c_str());
    return nullptr;
  }
  return engine;
}

void TimeEachFrame(benchmark::State& state, Engine& engine, const std::function<void(float)>& before) {
  constexpr float kStep = 1.0f / 60.0f;
  FrameTimeStats frames;
  for (auto _ : state) {
    if (before) before(kStep);
    // The clock starts after before() has run, so the percentiles cover engine.Frame alone.
    const auto t0 = std::chrono::steady_clock::now();
    engine.Frame(kStep);
    frames.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // Samples are in milliseconds: a median of 2.5 is reported as 2500.
  state.counters["median_us"] = frames.Median() * 1000;
  state.counters["p99_us"] = frames.Percentile(0.99) * 1000;
}

}  // namespace aq
