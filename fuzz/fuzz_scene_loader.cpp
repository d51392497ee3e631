// Scene and template text from outside: parsed and, when it parses, built into a live
// world over the shipped assets (so "template" references reach real templates) and
// destroyed again. Any crash or sanitizer report is a finding; refusals are fine.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/register_all_types.h"
#include "platform/core/log.h"
#include "platform/engine.h"

namespace {

aq::Engine& FuzzEngine() {
  static std::unique_ptr<aq::Engine> engine = [] {
    aq::LogSink::SetEcho(false);
    aq::RegisterAllTypes();
    aq::EngineOptions options;
    options.inMemoryStore = true;
    options.offline = true;
    return std::make_unique<aq::Engine>(options);
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  aq::Engine& engine = FuzzEngine();
  aq::LogSink::Clear();
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto& loader = engine.scenes().Loader();
  std::string error;
  if (auto desc = loader.ParseSceneText(text, "scenes/Fuzz.json", &error)) {
    aq::World& world = engine.world();
    const int scene = world.NewSceneId();
    if (loader.BuildScene(world, *desc, scene, &error)) world.DestroyScene(scene);
  }
  return 0;
}
