#include "bench/bench_scene.h"

#include "app/register_all_types.h"
#include "platform/core/log.h"

namespace aq {

std::unique_ptr<Engine> StartBenchScene(benchmark::State& state, const std::string& scene, EngineOptions options,
                                        const std::function<void()>& beforeStart) {
  LogSink::SetEcho(false);
  RegisterAllTypes();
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

}  // namespace aq
