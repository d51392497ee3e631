#pragma once
// Benchmarks that play one of the game's scenes start it the same way: headless, on an
// in-memory store, with every game type registered and the log kept quiet.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"

namespace aq {

/// The engine started in scene; beforeStart runs between making the engine and starting
/// the scene (to set stored progress, say). Null, with the benchmark skipped, when the
/// scene cannot be loaded.
std::unique_ptr<Engine> StartBenchScene(benchmark::State& state, const std::string& scene, EngineOptions options = {},
                                        const std::function<void()>& beforeStart = {});

/// One engine frame of 1/60 s per benchmark iteration, with before(dt) run untimed ahead of
/// each; reports the frames' median and 99th percentile as median_us and p99_us.
void TimeEachFrame(benchmark::State& state, Engine& engine, const std::function<void(float)>& before = {});

}  // namespace aq
